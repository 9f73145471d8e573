#include "settings/SwitchPanel.h"

#include "settings/Adaptation.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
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

}  // namespace
