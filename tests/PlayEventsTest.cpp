#include "PlayScript.h"
#include "library/PlayEvents.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Kind = PlayEvents::Kind;
using Device = PlayEvents::Device;
using Outcome = PlayEvents::Outcome;
using Reason = PlayEvents::Reason;
using Action = PlayEvents::Action;

// Play's reports on a clock that the test moves, with what they told.
class PlayEventsTest : public testing::Test {
protected:
    PlayEventsTest() : events(nullptr, [this] { return now; }) {
        QObject::connect(&events, &PlayEvents::SessionBegun, [this](int id, const auto& session) {
            begun.push_back({id, session});
        });
        QObject::connect(&events, &PlayEvents::Happened,
                         [this](int id, const PlayEvents::Event& event) {
                             told.push_back({id, event});
                         });
        QObject::connect(&events, &PlayEvents::SessionEnded,
                         [this](int id, qint64 duration, const QString& how) {
                             ended.push_back({id, duration, how});
                         });
    }

    void Press(const QString& key, std::optional<bool> gate, const QString& next = QString()) {
        ScriptPress(events, key, gate, next);
    }

    const PlayEvents::Event& Last(int back = 0) const {
        return told[told.size() - 1 - back].second;
    }

    qint64 now = 1000;
    PlayEvents events;
    std::vector<std::pair<int, PlayEvents::Session>> begun;
    std::vector<std::pair<int, PlayEvents::Event>> told;
    struct End {
        int id;
        qint64 duration;
        QString how;
    };
    std::vector<End> ended;
};

TEST_F(PlayEventsTest, AScriptedSessionTellsEachInputWithWhatBecameOfIt) {
    const int id = events.Begin(PlayEvents::Mode::Bildspel, QStringLiteral("/spel/Djur"));
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_EQ(begun[0].second.mode, PlayEvents::Mode::Bildspel);
    EXPECT_EQ(begun[0].second.game, QStringLiteral("/spel/Djur"));
    events.Shown(QStringLiteral("katt.jpg"));

    now += 1500;  // the child answers the cat after 1.5 s
    Press(QStringLiteral("VK_SPACE"), true, QStringLiteral("hund.jpg"));
    ASSERT_EQ(told.size(), 3u);
    const PlayEvents::Event press = Last(1);
    EXPECT_EQ(press.kind, Kind::Press);
    EXPECT_EQ(press.timeMs, 1500);
    EXPECT_EQ(press.outcome, Outcome::Accepted);
    EXPECT_EQ(press.action, Action::Next);
    EXPECT_EQ(press.picture, QStringLiteral("katt.jpg"));
    EXPECT_EQ(press.responseMs, 1500);
    EXPECT_EQ(Last().kind, Kind::Picture);
    EXPECT_EQ(Last().picture, QStringLiteral("hund.jpg"));
    EXPECT_EQ(Last().seq, press.seq + 1);

    now += 100;  // held down: the gate is still closed for the repeat
    events.Input(Kind::Press, Device::Keyboard, QStringLiteral("VK_SPACE"), true);
    events.Gate(false);
    events.Settle();
    EXPECT_EQ(Last().outcome, Outcome::Refused);
    EXPECT_EQ(Last().reason, Reason::Gate);
    EXPECT_EQ(Last().responseMs, -1);

    now += 200;
    events.Released(Device::Keyboard, QStringLiteral("VK_SPACE"));
    EXPECT_EQ(Last().kind, Kind::Release);
    EXPECT_EQ(Last().holdMs, 300) << "from the first press, not its repeat";
    EXPECT_EQ(Last().pressSeq, press.seq);

    now += 400;
    Press(QStringLiteral("VK_A"), std::nullopt);
    EXPECT_EQ(Last().reason, Reason::Key) << "no rule asked the gate: not the key";

    // An input filter refuses before the window's rules see the press.
    for (const Reason reason : {Reason::Short, Reason::Repeat}) {
        events.Input(Kind::Button, Device::Switch, QStringLiteral("Knapp 1"));
        events.Refuse(reason);
        events.Settle();
        EXPECT_EQ(Last().outcome, Outcome::Refused);
        EXPECT_EQ(Last().reason, reason);
        EXPECT_EQ(Last().device, Device::Switch);
    }

    now += 1000;  // Left steps back and advances: back to the cat
    events.Input(Kind::Press, Device::Keyboard, QStringLiteral("VK_LEFT"));
    events.SteppedBack();
    events.Gate(true);
    events.Shown(QStringLiteral("katt.jpg"));
    events.Settle();
    EXPECT_EQ(Last(1).action, Action::Back);
    EXPECT_EQ(Last(1).responseMs, 1700) << "the dog was shown 1.7 s before";

    now += 5000;
    events.Timed();
    events.Gate(true);
    events.Shown(QStringLiteral("hund.jpg"));
    events.Settle();
    EXPECT_EQ(Last(1).kind, Kind::Timed);
    EXPECT_EQ(Last(1).outcome, Outcome::Accepted);
    EXPECT_EQ(Last(1).responseMs, -1) << "a timed advance answers no picture";

    // A click on the picture of the picture choice: its sound.
    now += 700;
    events.Input(Kind::Click, Device::Mouse, QStringLiteral("Left"));
    events.Gate(true);
    events.Settle();
    EXPECT_EQ(Last().action, Action::Sound);
    EXPECT_EQ(Last().responseMs, 700);

    // Esc is the window's own key: nothing is told of it.
    const size_t before = told.size();
    events.Input(Kind::Press, Device::Keyboard, QStringLiteral("VK_ESC"));
    events.Forget();
    events.End(id, QStringLiteral("esc"));
    EXPECT_EQ(told.size(), before);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].duration, now - 1000);
    EXPECT_EQ(ended[0].how, QStringLiteral("esc"));

    // Once ended, a session tells no more.
    events.End(id, QStringLiteral("window"));
    Press(QStringLiteral("VK_SPACE"), true);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(told.size(), before);
    for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].second.seq, static_cast<int>(i));
    }
}

TEST_F(PlayEventsTest, AGameStartedFromTheMapIsASessionInsideTheMapsSession) {
    const int map = events.Begin(PlayEvents::Mode::Karta, QStringLiteral("/spel"));
    now += 300;
    events.Input(Kind::Click, Device::Mouse, QStringLiteral("Left"));
    events.StartedGame();
    ASSERT_EQ(told.size(), 1u) << "the click is told before the game begins";
    EXPECT_EQ(told[0].first, map);
    EXPECT_EQ(told[0].second.action, Action::Game);

    const int game = events.Begin(PlayEvents::Mode::Bildval, QStringLiteral("/spel/Djur"));
    events.Shown(QStringLiteral("katt.jpg"));
    now += 100;
    Press(QStringLiteral("VK_RETURN"), true, QStringLiteral("hund.jpg"));
    EXPECT_EQ(told.back().first, game);
    events.End(game, QStringLiteral("mark"));
    events.Settle();  // the map's click handler returns
    EXPECT_EQ(told.size(), 4u) << "the click is not told twice";

    // A map closed with a game still open (the program ends) ends both.
    events.Begin(PlayEvents::Mode::Bildspel, QStringLiteral("/spel/Former"));
    events.End(map, QStringLiteral("window"));
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(ended[1].how, QStringLiteral("window"));
    EXPECT_EQ(ended[2].id, map);
}

TEST_F(PlayEventsTest, NothingIsToldOutsideASession) {
    Press(QStringLiteral("VK_SPACE"), true, QStringLiteral("a.jpg"));
    events.Released(Device::Keyboard, QStringLiteral("VK_SPACE"));
    EXPECT_TRUE(told.empty());
}

}  // namespace
