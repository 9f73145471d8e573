#include "TempFolder.h"
#include "log/LogStore.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace {

// A program that writes the log without pause is killed at random moments: each
// time the log passes SQLite's integrity check and holds the events of all but at
// most the last second, and the next run opens it and goes on.
TEST(LogKillTest, AKillLosesAtMostTheLastSecondAndNeverDamagesTheLog) {
    TempFolder folder;
    const QString log = LogStore::FileIn(folder.Path());
    QRandomGenerator random(20260102);
    for (int round = 1; round <= 8; ++round) {
        SCOPED_TRACE(round);
        QProcess driver;
        driver.start(QStringLiteral(POMILO_LOG_KILL_DRIVER), {log});
        ASSERT_TRUE(driver.waitForReadyRead(20000)) << driver.readAllStandardError().toStdString();
        const QList<QByteArray> ready = driver.readLine().trimmed().split(' ');
        ASSERT_EQ(ready.value(0), QByteArray("ready"));
        const qint64 began = ready.value(1).toLongLong();
        QThread::msleep(random.bounded(50, 1500));
        const qint64 killed = QDateTime::currentMSecsSinceEpoch();
        driver.kill();
        ASSERT_TRUE(driver.waitForFinished(10000));

        LogStore store(log);
        ASSERT_EQ(store.OpenForReading().state, LogStore::State::Ready);
        EXPECT_TRUE(store.IntegrityOk());
        const std::vector<SessionSummary> sessions = store.Sessions({});
        ASSERT_EQ(sessions.size(), static_cast<size_t>(round));
        const std::vector<PlayEvents::Event> events = store.Events(sessions.back().id);
        ASSERT_FALSE(events.empty());
        const qint64 lost = killed - began - events.back().timeMs;
        EXPECT_LE(lost, 1000) << "of a session killed after " << killed - began << " ms";
        EXPECT_EQ(events.back().seq + 1, static_cast<int>(events.size())) << "none missing between";
    }
}

}  // namespace
