#include "PlayScript.h"
#include "library/PlayEvents.h"
#include "log/LogCsv.h"
#include "log/LogStore.h"
#include "log/SessionRecorder.h"
#include "log/SessionSummary.h"
#include "log/Timeline.h"

#include <gtest/gtest.h>
#include <QBuffer>

namespace {

using Kind = PlayEvents::Kind;
using Device = PlayEvents::Device;
using Reason = PlayEvents::Reason;
using Op = LogStore::Op;

// A log in memory that play's reports reach through the recorder, as in the
// program, and are written when the test says.
class LogStoreTest : public testing::Test {
protected:
    LogStoreTest()
        : events(nullptr, [this] { return now; }),
          recorder(
              events, [this](Op op) { ops.push_back(std::move(op)); }, [this] { return player; }) {
        const LogStore::Opening opened = store.OpenForWriting();
        EXPECT_EQ(opened.state, LogStore::State::Ready) << opened.notice.toStdString();
    }

    void Flush() {
        QString error;
        ASSERT_TRUE(store.Write(ops, sessions, error)) << error.toStdString();
        ops.clear();
    }

    void After(qint64 ms) { now += ms; }

    void Press(const QString& key, std::optional<bool> gate, const QString& next = QString()) {
        ScriptPress(events, key, gate, next);
    }

    void Refused(Reason reason) {
        events.Input(Kind::Button, Device::Gamepad, QStringLiteral("A"));
        events.Refuse(reason);
        events.Settle();
    }

    // A session of a player begun at `started` with one accepted press.
    void LoggedSession(const QString& who, const QDateTime& started) {
        Op begin;
        begin.type = Op::Type::Begin;
        begin.session = 1000 + static_cast<int>(sessions.size()) + static_cast<int>(ops.size());
        begin.begun = {PlayEvents::Mode::Bildval, QStringLiteral("/spel"), started};
        begin.player = who;
        Op press;
        press.session = begin.session;
        press.event.kind = Kind::Press;
        press.event.outcome = PlayEvents::Outcome::Accepted;
        ops.push_back(begin);
        ops.push_back(press);
        Flush();
    }

    qint64 now = 0;
    QString player = QStringLiteral("Ada");
    PlayEvents events;
    std::vector<Op> ops;
    SessionRecorder recorder;
    LogStore store{QStringLiteral(":memory:")};
    QHash<int, qint64> sessions;
};

TEST_F(LogStoreTest, AScriptedSessionIsStoredWithItsSummary) {
    const int id = events.Begin(PlayEvents::Mode::Bildspel, QStringLiteral("/spel/Djur"));
    events.Shown(QStringLiteral("katt.jpg"));
    After(1000);
    Press(QStringLiteral("VK_SPACE"), true, QStringLiteral("hund.jpg"));
    After(150);
    events.Released(Device::Keyboard, QStringLiteral("VK_SPACE"));
    After(50);
    Press(QStringLiteral("VK_SPACE"), false);  // the gate is closed
    After(1800);
    Press(QStringLiteral("VK_SPACE"), true, QStringLiteral("ko.jpg"));
    Flush();  // a batch ends in the middle of the session
    After(100);
    Press(QStringLiteral("VK_B"), std::nullopt);
    Refused(Reason::Short);
    Refused(Reason::Repeat);
    After(3900);
    Press(QStringLiteral("VK_SPACE"), true, QStringLiteral("katt.jpg"));
    After(10000);
    events.Timed();
    events.Gate(true);
    events.Shown(QStringLiteral("hund.jpg"));
    events.Settle();
    After(30000);
    events.End(id, QStringLiteral("esc"));
    Flush();

    const std::vector<SessionSummary> all = store.Sessions({});
    ASSERT_EQ(all.size(), 1u);
    const SessionSummary& s = all[0];
    EXPECT_EQ(s.player, QStringLiteral("Ada"));
    EXPECT_EQ(s.game, QStringLiteral("/spel/Djur"));
    EXPECT_EQ(s.mode, PlayEvents::Mode::Bildspel);
    EXPECT_EQ(s.how, QStringLiteral("esc"));
    EXPECT_EQ(s.durationMs, 47000);
    EXPECT_EQ(s.accepted, 3) << "the timed advance is no press";
    EXPECT_EQ(s.refused, 4);
    EXPECT_EQ(s.medianMs, 2000) << "of 1000, 2000 and 4000";
    EXPECT_NEAR(s.PerMinute(), 3 / (47000 / 60000.0), 1e-9);
    EXPECT_DOUBLE_EQ(s.RefusedShare(), 4.0 / 7);
    EXPECT_LE(qAbs(s.started.secsTo(QDateTime::currentDateTime())), 5);

    const std::vector<PlayEvents::Event> stored = store.Events(s.id);
    ASSERT_EQ(stored.size(), 14u);
    EXPECT_EQ(stored[0].kind, Kind::Picture);
    EXPECT_EQ(stored[1].kind, Kind::Press);
    EXPECT_EQ(stored[1].holdMs, 150) << "the press learns its hold from its release";
    EXPECT_EQ(stored[1].responseMs, 1000);
    EXPECT_EQ(stored[3].kind, Kind::Release);
    EXPECT_EQ(stored[4].reason, Reason::Gate);
    EXPECT_EQ(stored[7].reason, Reason::Key);
    EXPECT_EQ(stored[8].device, Device::Gamepad);
    EXPECT_EQ(stored[9].reason, Reason::Repeat);
    EXPECT_EQ(stored[12].kind, Kind::Timed);
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].seq, static_cast<int>(i));
    }
}

TEST_F(LogStoreTest, ASessionThatNeverEndedIsSummedUpFromWhatReachedTheFile) {
    events.Begin(PlayEvents::Mode::Bildval, QStringLiteral("/spel"));
    events.Shown(QStringLiteral("a.jpg"));
    After(800);
    Press(QStringLiteral("VK_RETURN"), true, QStringLiteral("b.jpg"));
    After(400);
    Press(QStringLiteral("VK_RETURN"), false);
    Flush();  // and then the program is killed

    const std::vector<SessionSummary> all = store.Sessions({});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].accepted, 1);
    EXPECT_EQ(all[0].refused, 1);
    EXPECT_EQ(all[0].medianMs, 800);
    EXPECT_EQ(all[0].durationMs, 1200);
    EXPECT_TRUE(all[0].how.isEmpty());
}

TEST_F(LogStoreTest, NamesOfAnyCharactersAreStoredShownAndExportedAsTyped) {
    const QStringList names{
        QStringLiteral("Ada \"Lovelace\""),           QStringLiteral("a;b--c"),
        QStringLiteral("'); DROP TABLE sessions;--"), QStringLiteral("två\nrader"),
        QStringLiteral("Öjvind 🦊, 7 år"),        QStringLiteral(" mellanslag ")};
    for (const QString& name : names) {
        player = name;
        const int id =
            events.Begin(PlayEvents::Mode::Karta, QStringLiteral("/spel/\"citat\", mapp"));
        Press(QStringLiteral("VK_SPACE"), std::nullopt);
        events.End(id, QStringLiteral("window"));
    }
    Flush();
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(store.Players(), sorted);
    for (const QString& name : names) {
        const std::vector<SessionSummary> found = store.Sessions({name, {}, {}});
        ASSERT_EQ(found.size(), 1u) << name.toStdString();
        EXPECT_EQ(found[0].player, name);
    }

    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    ASSERT_EQ(LogCsv::Write(store, {names[3], {}, {}}, csv), 1);
    const QString text = QString::fromUtf8(csv.data());
    const QString started = store.Sessions({names[3], {}, {}})[0].started.toString(Qt::ISODate);
    EXPECT_EQ(text, LogCsv::Header() +
                        QStringLiteral("4,\"två\nrader\",\"/spel/\"\"citat\"\", mapp\","
                                       "Karta,%1,0,press,keyboard,VK_SPACE,refused,key,,,\r\n")
                            .arg(started));

    const std::vector<std::pair<QString, QString>> fields{
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("a;b--c"), QStringLiteral("a;b--c")},
        {QStringLiteral("x,y"), QStringLiteral("\"x,y\"")},
        {QStringLiteral("sa \"hej\""), QStringLiteral("\"sa \"\"hej\"\"\"")},
        {QStringLiteral("cr\rlf"), QStringLiteral("\"cr\rlf\"")},
        {QStringLiteral(" kant"), QStringLiteral("\" kant\"")},
        {QStringLiteral("🦊"), QStringLiteral("🦊")},
        {QString(), QString()},
    };
    for (const auto& [given, written] : fields) {
        EXPECT_EQ(LogCsv::Field(given), written) << given.toStdString();
    }
}

TEST_F(LogStoreTest, TheCsvHasItsColumnsInOrderWithEveryEventOfTheChosenSessions) {
    EXPECT_EQ(LogCsv::Header(),
              QStringLiteral("session,player,game,mode,started,time_ms,event,device,input,outcome,"
                             "reason,picture,response_ms,hold_ms\r\n"));
    const int id = events.Begin(PlayEvents::Mode::Bildspel, QStringLiteral("/spel/Djur"));
    events.Shown(QStringLiteral("katt.jpg"));
    After(1234);
    Press(QStringLiteral("VK_SPACE"), true, QStringLiteral("hund.jpg"));
    After(90);
    events.Released(Device::Keyboard, QStringLiteral("VK_SPACE"));
    events.End(id, QStringLiteral("esc"));
    Flush();
    LoggedSession(QStringLiteral("Bo"), QDateTime(QDate(2026, 3, 1), QTime(9, 0)));

    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    ASSERT_EQ(LogCsv::Write(store, {QStringLiteral("Ada"), {}, {}}, csv), 4);
    const QStringList lines = QString::fromUtf8(csv.data()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    const QString head =
        QStringLiteral("1,Ada,/spel/Djur,Bildspel,") +
        store.Sessions({QStringLiteral("Ada"), {}, {}})[0].started.toString(Qt::ISODate);
    EXPECT_EQ(lines[1], head + QStringLiteral(",0,picture,,,,,katt.jpg,,"));
    EXPECT_EQ(lines[2],
              head + QStringLiteral(",1234,press,keyboard,VK_SPACE,accepted,,katt.jpg,1234,90"));
    EXPECT_EQ(lines[3], head + QStringLiteral(",1234,picture,,,,,hund.jpg,,"));
    EXPECT_EQ(lines[4], head + QStringLiteral(",1324,release,keyboard,VK_SPACE,,,hund.jpg,,90"));
    EXPECT_EQ(lines[5], QString());
}

TEST_F(LogStoreTest, DeletesAPlayersSessionsOrThoseBeforeADay) {
    LoggedSession(QStringLiteral("Ada"), QDateTime(QDate(2026, 1, 10), QTime(10, 0)));
    LoggedSession(QStringLiteral("Ada"), QDateTime(QDate(2026, 2, 10), QTime(23, 59)));
    LoggedSession(QStringLiteral("Bo"), QDateTime(QDate(2026, 2, 11), QTime(0, 0)));
    LoggedSession(QStringLiteral("Bo"), QDateTime(QDate(2026, 3, 1), QTime(8, 0)));

    // The period's days are whole: the 10th of February ends at midnight.
    EXPECT_EQ(store.Sessions({{}, QDate(2026, 2, 10), QDate(2026, 2, 10)}).size(), 1u);
    EXPECT_EQ(store.Sessions({{}, QDate(2026, 2, 11), {}}).size(), 2u);

    // Before the 11th of February: everyone's.
    EXPECT_EQ(store.Delete({{}, {}, QDate(2026, 2, 10)}), 2);
    EXPECT_EQ(store.Players(), QStringList{QStringLiteral("Bo")});
    EXPECT_EQ(store.Delete({QStringLiteral("Ada"), {}, {}}), 0);
    EXPECT_EQ(store.Delete({QStringLiteral("Bo"), {}, {}}), 2);
    EXPECT_TRUE(store.Sessions({}).empty());
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    EXPECT_EQ(LogCsv::Write(store, {}, csv), 0) << "their events went with them";
}

TEST(SessionSummaryTest, MedianOfResponseTimes) {
    const std::vector<std::pair<std::vector<qint64>, qint64>> cases{
        {{}, -1}, {{5}, 5}, {{1, 3}, 2}, {{3, 1, 2}, 2}, {{10, 1, 3, 2}, 2}, {{900, 100}, 500}};
    for (const auto& [values, median] : cases) {
        EXPECT_EQ(SessionSummary::Median(values), median);
    }
    SessionSummary empty;
    EXPECT_EQ(empty.PerMinute(), 0.0);
    EXPECT_EQ(empty.RefusedShare(), 0.0);
}

TEST(TimelineTest, PicturesAreBandsAndInputsMarks) {
    auto event = [](Kind kind, qint64 at, const char* what, PlayEvents::Outcome outcome = {},
                    Reason reason = Reason::None) {
        PlayEvents::Event e;
        e.kind = kind;
        e.timeMs = at;
        e.outcome = outcome;
        e.reason = reason;
        (kind == Kind::Picture ? e.picture : e.input) = QString::fromLatin1(what);
        return e;
    };
    using O = PlayEvents::Outcome;
    const Timeline t = Timeline::Of(
        {event(Kind::Picture, 0, "a.jpg"), event(Kind::Press, 900, "VK_SPACE", O::Accepted),
         event(Kind::Picture, 900, "b.jpg"), event(Kind::Release, 1000, "VK_SPACE"),
         event(Kind::Press, 1100, "VK_X", O::Refused, Reason::Key),
         event(Kind::Timed, 5000, "", O::Accepted), event(Kind::Picture, 5000, "c.jpg")},
        6000);
    ASSERT_EQ(t.bands.size(), 3u);
    EXPECT_EQ(t.bands[0].to, 900);
    EXPECT_EQ(t.bands[1].picture, QStringLiteral("b.jpg"));
    EXPECT_EQ(t.bands[2].to, 6000);
    ASSERT_EQ(t.marks.size(), 3u);
    EXPECT_EQ(t.marks[1].text, QStringLiteral("VK_X (key)"));
    EXPECT_EQ(t.marks[1].outcome, O::Refused);
    EXPECT_EQ(t.marks[2].text, QStringLiteral("timed"));
    EXPECT_EQ(Timeline::Of({event(Kind::Press, 7000, "VK_A")}, 6000).length, 7000);
}

}  // namespace
