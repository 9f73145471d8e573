#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "app/LogHookup.h"
#include "library/PlayEvents.h"
#include "log/LogStore.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace {

class LogHookupTest : public testing::Test {
protected:
    // Lets queued calls run until `done` holds, for at most five seconds.
    static bool WaitUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return done();
    }

    RecordingPlatform platform;
    TempFolder folder;
    QString log = LogStore::FileIn(folder.Path());
    Settings settings;
    PlayEvents events;
    QWidget start;
};

TEST_F(LogHookupTest, SessionsAreLoggedWhileTheOptionIsOnWithThePlayerOfTheirStart) {
    LogHookup hookup(settings, events, start, log);
    events.End(events.Begin(PlayEvents::Mode::Bildspel, QStringLiteral("/a")),
               QStringLiteral("esc"));
    EXPECT_FALSE(hookup.Writing());

    settings.Adapting().SetText(Adapt::Player, QStringLiteral("Ada"));
    settings.Adapting().SetFlag(Adapt::Log, true);
    const int id = events.Begin(PlayEvents::Mode::Bildval, QStringLiteral("/b"));
    settings.Adapting().SetText(Adapt::Player, QStringLiteral("Bo"));
    events.Shown(QStringLiteral("katt.jpg"));
    events.End(id, QStringLiteral("mark"));
    hookup.Drain();
    EXPECT_TRUE(hookup.Writing());
    settings.Adapting().SetFlag(Adapt::Log, false);
    events.End(events.Begin(PlayEvents::Mode::Karta, QStringLiteral("/c")), QStringLiteral("esc"));

    LogStore store(log);
    ASSERT_EQ(store.OpenForReading().state, LogStore::State::Ready);
    const std::vector<SessionSummary> sessions = store.Sessions({});
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].player, QStringLiteral("Ada"));
    EXPECT_EQ(sessions[0].game, QStringLiteral("/b"));
    EXPECT_EQ(sessions[0].how, QStringLiteral("mark"));
    EXPECT_TRUE(platform.warnings.isEmpty());
    EXPECT_EQ(hookup.Players(), QStringList{QStringLiteral("Ada")});
}

TEST_F(LogHookupTest, ALogSetAsideIsToldOnceInTheStartWindowWhenNoGameIsOpenOverIt) {
    folder.Write(QStringLiteral("Pomilo-logg.sqlite"), QByteArray(4096, 'x'));
    start.show();
    start.setEnabled(false);  // a game is open over it
    settings.Adapting().SetFlag(Adapt::Log, true);
    LogHookup hookup(settings, events, start, log);
    hookup.Drain();
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform.warnings.isEmpty()) << "not over the game";
    start.setEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return !platform.warnings.isEmpty(); }));
    EXPECT_TRUE(platform.warnings[0].contains(QStringLiteral("flyttats undan")));
    start.setEnabled(false);
    start.setEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.warnings.size(), 1);
    EXPECT_TRUE(hookup.Writing()) << "a new log was begun";
}

}  // namespace
