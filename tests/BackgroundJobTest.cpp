#include "platform/BackgroundJob.h"

#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>
#include <atomic>
#include <memory>

namespace {

// The work runs on a thread of the pool; its result reaches the owner's thread
// only when that thread handles its events, and the job then goes by itself.
TEST(BackgroundJobTest, TheResultReachesTheOwnersThreadByAQueuedCall) {
    QThreadPool pool;
    QObject owner;
    QThread* workedOn = nullptr;
    QThread* doneOn = nullptr;
    int result = 0;
    const QPointer<BackgroundJob> job = BackgroundJob::Start(
        pool, &owner,
        [&workedOn](const std::stop_token&) {
            workedOn = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            doneOn = QThread::currentThread();
            result = value;
        });
    pool.waitForDone();
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(QTest::qWaitFor([&result] { return result == 42; }));
    EXPECT_EQ(doneOn, QThread::currentThread());
    EXPECT_NE(workedOn, QThread::currentThread());
    EXPECT_TRUE(QTest::qWaitFor([&job] { return job.isNull(); }));
}

// Calls come in the order they were posted; of news posted while the owner's
// thread was busy, only the newest is told.
TEST(BackgroundJobTest, NewerNewsTakesThePlaceOfNewsThatWaits) {
    QThreadPool pool;
    QObject owner;
    std::vector<int> heard;
    BackgroundJob::Start(pool, &owner, [&heard](const BackgroundJob::Context& job) {
        job.Post([&heard] { heard.push_back(-1); });
        for (int i = 1; i <= 100; ++i) {
            job.PostLatest([&heard, i] { heard.push_back(i); });
        }
        job.Post([&heard] { heard.push_back(-2); });
    });
    pool.waitForDone();
    ASSERT_TRUE(QTest::qWaitFor([&heard] { return heard.size() >= 3; }));
    QTest::qWait(20);
    EXPECT_EQ(heard, (std::vector<int>{-1, 100, -2}));
}

// Stopped, or with its owner gone, a job tells nothing more, also what it posted
// before; its work hears it, and the asking thread never waited for it.
TEST(BackgroundJobTest, AStoppedJobOrOneWhoseOwnerIsGoneTellsNothingAndItsWorkHearsIt) {
    for (const bool ownerGoes : {false, true}) {
        QThreadPool pool;
        QSemaphore started;
        QSemaphore go;
        std::atomic<bool> heardStop = false;
        int told = 0;
        auto owner = std::make_unique<QObject>();
        BackgroundJob* job =
            BackgroundJob::Start(pool, owner.get(), [&](const BackgroundJob::Context& job) {
                job.Post([&told] { ++told; });
                started.release();
                go.acquire();
                heardStop = job.Stopped();
                job.Post([&told] { ++told; });
            });
        started.acquire();
        if (ownerGoes) {
            owner.reset();
        } else {
            job->Stop();
        }
        go.release();
        pool.waitForDone();
        QTest::qWait(20);
        EXPECT_TRUE(heardStop) << ownerGoes;
        EXPECT_EQ(told, 0) << ownerGoes;
    }
}

}  // namespace
