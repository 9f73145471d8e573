#include "settings/SwitchPanel.h"

#include "ProgramWindows.h"
#include "settings/Adaptation.h"
#include "settings/SwitchLearner.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

QStringList Captions(const QWidget& panel) {
    QStringList captions;
    for (const QLabel* label : panel.findChildren<QLabel*>()) {
        captions << label->text();
    }
    for (const QCheckBox* box : panel.findChildren<QCheckBox*>()) {
        captions << box->text();
    }
    return captions;
}

TEST(SwitchPanel, ShowsTheOptionsAndWritesEveryChangeBackAtOnce) {
    Adaptation options;
    options.SetNumber(Adapt::AcceptMs, 150);
    SwitchPanel panel(options);
    panel.show();
    auto* accept = panel.findChild<QSpinBox*>(QStringLiteral("AcceptMs"));
    auto* onePerPress = panel.findChild<QCheckBox*>(QStringLiteral("OnePerPress"));
    auto* pad = panel.findChild<QCheckBox*>(QStringLiteral("Pad"));
    ASSERT_TRUE(accept && onePerPress && pad);
    EXPECT_TRUE(Captions(panel).contains(QStringLiteral("Håll kontakten minst")));
    EXPECT_TRUE(Captions(panel).contains(QStringLiteral("ms")));
    EXPECT_EQ(onePerPress->text(), QStringLiteral("Ett tryck ger en händelse"));
    EXPECT_EQ(accept->value(), 150);
    EXPECT_EQ(accept->minimum(), 0);
    EXPECT_EQ(accept->maximum(), 2000);
    EXPECT_FALSE(onePerPress->isChecked());
    EXPECT_TRUE(pad->isChecked());

    // Typed and clicked by the adult.
    accept->selectAll();
    QTest::keyClicks(accept, QStringLiteral("9999"));
    EXPECT_EQ(options.Number(Adapt::AcceptMs), 999) << "the box takes no more than 2000";
    QTest::mouseClick(onePerPress, Qt::LeftButton);
    QTest::mouseClick(pad, Qt::LeftButton);
    EXPECT_TRUE(options.Flag(Adapt::OnePerPress));
    EXPECT_FALSE(options.Flag(Adapt::Pad));

    // Options read from a file or reset show at once.
    options.Reset();
    EXPECT_EQ(accept->value(), 0);
    EXPECT_EQ(accept->text(), QStringLiteral("0 (av)"));
    EXPECT_FALSE(onePerPress->isChecked());
    EXPECT_TRUE(pad->isChecked());
}

// Opens "Lär in kontakten..." and does `act` in the window it opens.
void Learn(QPushButton* learn, const std::function<void(SwitchLearner&)>& act) {
    WhenOpen(
        []() -> QWidget* {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (qobject_cast<SwitchLearner*>(window) != nullptr && window->isVisible()) {
                    return window;
                }
            }
            return nullptr;
        },
        [act](QWidget& window) { act(static_cast<SwitchLearner&>(window)); });
    QTest::mouseClick(learn, Qt::LeftButton);
}

TEST(SwitchPanel, LearnsTheKeyAndKeyboardOfOnePressNamesItAndForgetsIt) {
    Adaptation options;
    SwitchPanel panel(options);
    panel.show();
    auto* learn = panel.findChild<QPushButton*>(QStringLiteral("LearnSwitch"));
    auto* forget = panel.findChild<QPushButton*>(QStringLiteral("ForgetSwitch"));
    auto* learned = panel.findChild<QLabel*>(QStringLiteral("Switch"));
    ASSERT_TRUE(learn && forget && learned);
    EXPECT_EQ(learn->text(), QStringLiteral("Lär in kontakten..."));
    EXPECT_EQ(forget->text(), QStringLiteral("Glöm kontakten"));
    EXPECT_EQ(learned->text(), QStringLiteral("Ingen kontakt är inlärd."));
    EXPECT_FALSE(forget->isEnabled());

    // "Avbryt" and Esc learn nothing.
    QString asked;
    Learn(learn, [&asked](SwitchLearner& window) {
        asked = window.findChild<QLabel*>(QStringLiteral("Ask"))->text();
        auto* cancel = window.findChild<QPushButton*>(QStringLiteral("Cancel"));
        EXPECT_EQ(cancel->text(), QStringLiteral("Avbryt"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    EXPECT_EQ(asked, QStringLiteral("Tryck på barnets kontakt"));
    Learn(learn, [](SwitchLearner& window) { QTest::keyClick(&window, Qt::Key_Escape); });
    EXPECT_EQ(options.Text(Adapt::Switch), QString());

    // Space is learned as any key: the window's button never takes it.
    const QInputDevice child(QStringLiteral("USB Switch Interface"), 42,
                             QInputDevice::DeviceType::Keyboard);
    Learn(learn, [&child](SwitchLearner& window) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, 65, 0, 0,
                        QStringLiteral(" "), false, 1, &child);
        QApplication::sendEvent(&window, &press);
    });
    EXPECT_EQ(options.Text(Adapt::Switch), QStringLiteral("key:VK_SPACE:USB Switch Interface"));
    EXPECT_EQ(learned->text(),
              QStringLiteral("Inlärd kontakt: Tangenten VK_SPACE på USB Switch Interface"));
    EXPECT_TRUE(forget->isEnabled());
    // This platform tells its keyboards apart.
    EXPECT_FALSE(panel.findChild<QLabel*>(QStringLiteral("EveryKeyboard"))->isVisible());

    QTest::mouseClick(forget, Qt::LeftButton);
    EXPECT_EQ(options.Text(Adapt::Switch), QString());
    EXPECT_EQ(learned->text(), QStringLiteral("Ingen kontakt är inlärd."));
    EXPECT_FALSE(forget->isEnabled());

    // A switch read from the settings file shows at once.
    options.SetText(Adapt::Switch, QStringLiteral("pad:2:0300abc:R%C3%B6d knapp"));
    EXPECT_EQ(learned->text(), QStringLiteral("Inlärd kontakt: Knapp 2 på Röd knapp"));
}

}  // namespace
