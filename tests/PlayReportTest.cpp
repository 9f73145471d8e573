#include "PlayWindowFixture.h"
#include "library/PlayEvents.h"
#include "play/frmBildSpel.h"
#include "play/frmBildVal.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <vector>

namespace {

using Kind = PlayEvents::Kind;
using Outcome = PlayEvents::Outcome;
using Reason = PlayEvents::Reason;
using Action = PlayEvents::Action;

// The play windows driven by keys and clicks, with what they tell of the session.
class PlayReportTest : public PlayWindowFixture {
protected:
    void SetUp() override {
        WritePicture("a.jpg", Qt::red);
        WritePicture("b.jpg", Qt::green);
        WritePicture("c.jpg", Qt::blue);
        EnterGame();
        QObject::connect(
            &library.Events, &PlayEvents::SessionBegun,
            [this](int, const PlayEvents::Session& session) { modes.push_back(session.mode); });
        QObject::connect(&library.Events, &PlayEvents::Happened,
                         [this](int, const PlayEvents::Event& event) {
                             if (event.kind != Kind::Release) {
                                 told.push_back(event);
                             }
                         });
        QObject::connect(&library.Events, &PlayEvents::SessionEnded,
                         [this](int, qint64, const QString& how) { ended.push_back(how); });
    }

    // The inputs told, without the pictures.
    std::vector<PlayEvents::Event> Inputs() const {
        std::vector<PlayEvents::Event> inputs;
        std::copy_if(told.begin(), told.end(), std::back_inserter(inputs),
                     [](const PlayEvents::Event& e) { return e.kind != Kind::Picture; });
        return inputs;
    }

    std::vector<PlayEvents::Mode> modes;
    std::vector<PlayEvents::Event> told;
    std::vector<QString> ended;
};

TEST_F(PlayReportTest, ThePictureShowTellsKeysClicksTheGateAndTheTimedAdvance) {
    settings.SetText(Setting::KeyTime, QStringLiteral("100"));
    settings.SetChecked(Setting::CheckBoxTime, true);
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("0"));
    {
        TFormBilder window(library, settings);
        StoppedTimer(window);
        ASSERT_EQ(modes, std::vector{PlayEvents::Mode::Bildspel});
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].picture, QStringLiteral("a.jpg")) << "the first picture is shown";

        QTest::keyClick(&window, Qt::Key_Space);
        QTest::mouseClick(View(window), Qt::LeftButton);  // the gate is closed
        Tick(window, 3);  // timed advances: two at the closed gate, one through
        QTest::keyClick(&window, Qt::Key_Left);
        QTest::keyClick(&window, Qt::Key_F2);
        QTest::keyClick(&window, Qt::Key_Escape);
    }
    const std::vector<PlayEvents::Event> inputs = Inputs();
    ASSERT_GE(inputs.size(), 4u);
    EXPECT_EQ(inputs[0].kind, Kind::Press);
    EXPECT_EQ(inputs[0].input, QStringLiteral("VK_SPACE"));
    EXPECT_EQ(inputs[0].outcome, Outcome::Accepted);
    EXPECT_EQ(inputs[0].action, Action::Next);
    EXPECT_EQ(inputs[0].picture, QStringLiteral("a.jpg"));
    EXPECT_GE(inputs[0].responseMs, 0);
    EXPECT_EQ(inputs[1].kind, Kind::Click);
    EXPECT_EQ(inputs[1].reason, Reason::Gate);
    EXPECT_EQ(inputs[2].kind, Kind::Timed);
    const auto back = std::find_if(inputs.begin(), inputs.end(), [](const auto& e) {
        return e.input == QStringLiteral("VK_LEFT");
    });
    ASSERT_NE(back, inputs.end());
    EXPECT_EQ(back->reason, Reason::Gate) << "the gate was closed by the timed advance";
    EXPECT_EQ(inputs.back().input, QStringLiteral("VK_LEFT")) << "F2 and Esc are not play";
    EXPECT_EQ(ended, std::vector{QStringLiteral("esc")});
}

TEST_F(PlayReportTest, TheAcceptanceTimeAndTheOnePressRuleTellWhatTheyRefused) {
    settings.Adapting().SetNumber(Adapt::AcceptMs, 200);
    settings.Adapting().SetFlag(Adapt::OnePerPress, true);
    {
        TFormBilder window(library, settings);
        StoppedTimer(window);
        window.show();
        // Held 50 ms: too short.
        SendKey(window, QEvent::KeyPress, Qt::Key_Return, 1000);
        QTest::qWait(50);
        SendKey(window, QEvent::KeyRelease, Qt::Key_Return, 1050);
        QTest::qWait(250);
        // Held on, it counts once its time has passed; its auto-repeat does not.
        SendKey(window, QEvent::KeyPress, Qt::Key_Return, 2000);
        ASSERT_TRUE(WaitUntil([&] { return Shown(window) == QStringLiteral("b.jpg"); }));
        SendKey(window, QEvent::KeyRelease, Qt::Key_Return, 2500, true);
        SendKey(window, QEvent::KeyPress, Qt::Key_Return, 2500, true);
        SendKey(window, QEvent::KeyRelease, Qt::Key_Return, 3000);
        QTest::keyClick(&window, Qt::Key_Escape);
    }
    const std::vector<PlayEvents::Event> inputs = Inputs();
    ASSERT_GE(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].input, QStringLiteral("VK_ENTER"));
    EXPECT_EQ(inputs[0].outcome, Outcome::Refused);
    EXPECT_EQ(inputs[0].reason, Reason::Short);
    EXPECT_EQ(inputs[1].outcome, Outcome::Accepted);
    EXPECT_EQ(inputs[1].action, Action::Next);
    // Told when it counted, at the time it was pressed.
    EXPECT_LT(inputs[1].timeMs + 150, told.back().timeMs);
    EXPECT_EQ(inputs[2].outcome, Outcome::Refused);
    EXPECT_EQ(inputs[2].reason, Reason::Repeat);
}

TEST_F(PlayReportTest, ThePictureChoiceTellsItsSoundKeyAndTheKeyThatDoesNothing) {
    settings.SetText(Setting::KeyTime, QStringLiteral("0"));
    {
        TFormBildVal window(library, settings);
        StoppedTimer(window);
        QTest::keyClick(&window, Qt::Key_Space);  // the sound key
        Tick(window, 1);
        QTest::mouseClick(View(window, "Image2"), Qt::LeftButton);
        Tick(window, 1);
        settings.SetText(Setting::ComboBoxBildKey, QStringLiteral("VK_ENTER"));
        QTest::keyClick(&window, Qt::Key_A);
        window.close();
    }
    const std::vector<PlayEvents::Event> inputs = Inputs();
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].action, Action::Sound);
    EXPECT_EQ(inputs[1].kind, Kind::Click);
    EXPECT_EQ(inputs[1].action, Action::Next);
    EXPECT_EQ(inputs[2].outcome, Outcome::Refused);
    EXPECT_EQ(inputs[2].reason, Reason::Key);
    EXPECT_EQ(inputs[2].picture, QStringLiteral("b.jpg"));
    EXPECT_EQ(modes, std::vector{PlayEvents::Mode::Bildval});
    EXPECT_EQ(ended, std::vector{QStringLiteral("window")});
}

}  // namespace
