#include "ProgramWindows.h"
#include "settings/ScanPanel.h"
#include "settings/frmKontaktTest.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

class ScanPanelTest : public testing::Test {
protected:
    void SetUp() override {
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    template <typename T = QWidget>
    T* Control(const char* name) {
        return panel.findChild<T*>(QString::fromLatin1(name));
    }

    ProgramWindows windows;
    Adaptation& options = windows.settings.Adapting();
    ScanPanel panel{windows.settings};
};

TEST_F(ScanPanelTest, ShowsAndSetsTheScanningAndItsTime) {
    auto* scan = Control<QComboBox>("ComboBoxScan");
    auto* time = Control<QSpinBox>("SpinScanMs");
    ASSERT_NE(scan, nullptr);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(scan->currentText(), QStringLiteral("Av"));
    EXPECT_EQ(time->value(), 2000);
    EXPECT_EQ(time->minimum(), 500);
    EXPECT_EQ(time->maximum(), 10000);
    EXPECT_FALSE(time->isEnabled());

    Pick(scan, QStringLiteral("Automatisk"));
    EXPECT_EQ(options.Number(Adapt::Scan), 1);
    EXPECT_TRUE(time->isEnabled());
    // A typed time counts once it is taken with Enter.
    time->setFocus();
    time->selectAll();
    QTest::keyClicks(time, QStringLiteral("3500"));
    EXPECT_EQ(options.Number(Adapt::ScanMs), 2000);
    QTest::keyClick(time, Qt::Key_Return);
    EXPECT_EQ(options.Number(Adapt::ScanMs), 3500);
    Pick(scan, QStringLiteral("Steg för steg"));
    EXPECT_EQ(options.Number(Adapt::Scan), 2);
    EXPECT_FALSE(time->isEnabled());

    // The controls follow the options, as when a settings file is read.
    options.SetNumber(Adapt::Scan, 0);
    options.SetNumber(Adapt::ScanMs, 700);
    EXPECT_EQ(scan->currentText(), QStringLiteral("Av"));
    EXPECT_EQ(time->value(), 700);
}

TEST_F(ScanPanelTest, TestaKontaktenOpensThePressTest) {
    auto* button = Control<QPushButton>("ButtonTest");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Testa kontakten..."));
    QString title;
    // The press test by its kind: on a busy machine the panel's window may still
    // be the active one when the press test opens over it.
    WhenOpen(
        [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (qobject_cast<TFormKontaktTest*>(window) != nullptr && window->isVisible()) {
                    return window;
                }
            }
            return static_cast<QWidget*>(nullptr);
        },
        [&title](QWidget& window) {
            title = window.windowTitle();
            window.close();
        });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Testa kontakten"));
    EXPECT_EQ(options.Number(Adapt::AcceptMs), 0);
}

}  // namespace
