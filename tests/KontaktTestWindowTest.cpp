#include "ProgramWindows.h"
#include "settings/PressChart.h"
#include "settings/frmKontaktTest.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class KontaktTestWindowTest : public testing::Test {
protected:
    void SetUp() override {
        test.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&test));
    }

    // A key event at a time of the window system's clock.
    void Key(QEvent::Type type, int key, quint64 time, bool repeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        event.setTimestamp(time);
        QApplication::sendEvent(&test, &event);
    }
    // A left button event on the drawing, which passes it on to the window.
    void Mouse(QEvent::Type type, quint64 time) {
        QWidget* chart = Control<PressChart>("PressChart");
        const QPointF at(20, 20);
        QMouseEvent event(type, at, chart->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(chart, &event);
    }
    void Press(int key, quint64 down, quint64 up) {
        Key(QEvent::KeyPress, key, down);
        Key(QEvent::KeyRelease, key, up);
    }
    // Ten presses of Space a second apart, each held 300 ms, with a bounce of
    // 20 ms after the first.
    void TenPresses() {
        Press(Qt::Key_Space, 1000, 1300);
        Press(Qt::Key_Space, 1320, 1340);
        for (int n = 1; n < 10; ++n) {
            Press(Qt::Key_Space, 1000 + n * 1000, 1300 + n * 1000);
        }
    }
    template <typename T = QWidget>
    T* Control(const char* name) {
        return test.findChild<T*>(QString::fromLatin1(name));
    }
    QString Text(const char* label) { return Control<QLabel>(label)->text(); }

    ProgramWindows windows;
    TFormKontaktTest test{windows.settings};
};

TEST_F(KontaktTestWindowTest, TenPressesGiveAProposalThatGoesIntoTheSettings) {
    EXPECT_EQ(test.windowTitle(), QStringLiteral("Testa kontakten"));
    EXPECT_EQ(Text("LabelCount"), QStringLiteral("Tryck: 0 av 10"));
    EXPECT_FALSE(Control<QPushButton>("BitBtnUse")->isEnabled());
    Press(Qt::Key_Space, 1000, 1300);
    Press(Qt::Key_Space, 1320, 1340);
    EXPECT_EQ(Text("LabelCount"), QStringLiteral("Tryck: 1 av 10"));
    ASSERT_EQ(test.Recording().Presses().size(), 2);
    EXPECT_TRUE(test.Recording().Presses()[1].bounce);
    // A held key's repeats make no presses.
    Key(QEvent::KeyPress, Qt::Key_Space, 2000);
    Key(QEvent::KeyRelease, Qt::Key_Space, 2400, true);
    Key(QEvent::KeyPress, Qt::Key_Space, 2400, true);
    Key(QEvent::KeyRelease, Qt::Key_Space, 2500);
    EXPECT_EQ(test.Recording().Presses().size(), 3);
    EXPECT_EQ(test.Recording().Presses()[2].Held(), 500);
    // Tab is a press like any other, and a click on the drawing too.
    Press(Qt::Key_Tab, 3000, 3300);
    Mouse(QEvent::MouseButtonPress, 4000);
    Mouse(QEvent::MouseButtonRelease, 4250);
    EXPECT_EQ(Text("LabelCount"), QStringLiteral("Tryck: 4 av 10"));
    EXPECT_EQ(test.Recording().Presses().last().Held(), 250);
    EXPECT_TRUE(Text("LabelProposal").isEmpty());

    test.BitBtnAgainClick();
    EXPECT_TRUE(test.Recording().Presses().isEmpty());
    TenPresses();
    EXPECT_EQ(Text("LabelCount"), QStringLiteral("Tryck: 10 av 10"));
    EXPECT_TRUE(Control<QPushButton>("BitBtnUse")->isEnabled());
    EXPECT_EQ(test.Proposal().acceptMs, 150);
    EXPECT_EQ(test.Proposal().keyTime, 500);
    EXPECT_TRUE(Text("LabelProposal")
                    .startsWith(QStringLiteral("Förslag: \"Håll kontakten minst 150 ms\" och "
                                               "\"Min tid (ms) mellan tangenter\" 500.\n")))
        << Text("LabelProposal").toStdString();
    EXPECT_TRUE(Text("LabelProposal").contains(test.Proposal().reason));
    // Space does not press a button: none takes the keyboard.
    EXPECT_EQ(Control<QPushButton>("BitBtnUse")->focusPolicy(), Qt::NoFocus);
    Press(Qt::Key_Space, 20000, 20300);
    EXPECT_TRUE(test.isVisible());

    QTest::mouseClick(Control<QPushButton>("BitBtnUse"), Qt::LeftButton);
    EXPECT_FALSE(test.isVisible());
    EXPECT_EQ(windows.settings.Text(Setting::KeyTime), QStringLiteral("500"));
    EXPECT_EQ(windows.settings.Adapting().Number(Adapt::AcceptMs), 150);
    EXPECT_EQ(windows.Inst<QLineEdit>(QStringLiteral("KeyTime"))->text(), QStringLiteral("500"));
}

TEST_F(KontaktTestWindowTest, AvbrytAndEscChangeNothing) {
    TenPresses();
    QTest::mouseClick(Control<QPushButton>("BitBtnCancel"), Qt::LeftButton);
    EXPECT_FALSE(test.isVisible());
    test.show();
    Key(QEvent::KeyPress, Qt::Key_Escape, 30000);
    EXPECT_FALSE(test.isVisible());
    EXPECT_EQ(windows.settings.Text(Setting::KeyTime), QStringLiteral("100"));
    EXPECT_EQ(windows.settings.Adapting().Number(Adapt::AcceptMs), 0);
}

}  // namespace
