#include "BusyDecoders.h"
#include "platform/DecodeJob.h"

#include <gtest/gtest.h>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace {

ImageView::Decoded Picture(const char* path) {
    ImageView::Decoded picture;
    picture.path = QString::fromUtf8(path);
    return picture;
}

// A job that no worker has started is decoded by the thread that asks for it, and
// never again by a worker.
TEST(DecodeJobTest, TheAskingThreadDecodesWhatNoWorkerHasStarted) {
    std::atomic<int> decoded{0};
    QThread* decodedOn = nullptr;
    {
        BusyDecoders busy;
        DecodeJob job([&](const std::atomic<bool>&) {
            ++decoded;
            decodedOn = QThread::currentThread();
            return Picture("här");
        });
        EXPECT_FALSE(job.Running());
        const std::optional<ImageView::Decoded> taken = job.Take();
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->path, QStringLiteral("här"));
        EXPECT_EQ(decodedOn, QThread::currentThread());
        EXPECT_FALSE(job.RunHere());
    }
    DecodeJob::Pool().waitForDone();
    EXPECT_EQ(decoded, 1);
}

// While a worker is at a job, asking for it answers at once; stopping it tells the
// worker, and the job gives nothing then.
TEST(DecodeJobTest, AskingNeverWaitsForAWorker) {
    QSemaphore entered;
    QSemaphore leave;
    std::atomic<bool> toldToStop{false};
    DecodeJob job([&](const std::atomic<bool>& stop) {
        entered.release();
        leave.acquire();
        toldToStop = stop.load();
        return Picture("arbetare");
    });
    entered.acquire();
    EXPECT_TRUE(job.Running());
    EXPECT_FALSE(job.Take().has_value());
    EXPECT_FALSE(job.RunHere());
    job.Stop();
    leave.release();
    DecodeJob::Pool().waitForDone();
    EXPECT_TRUE(toldToStop);
    EXPECT_FALSE(job.Running());
    EXPECT_FALSE(job.Take().has_value());

    DecodeJob finished([](const std::atomic<bool>&) { return Picture("klar"); });
    DecodeJob::Pool().waitForDone();
    EXPECT_EQ(finished.Take()->path, QStringLiteral("klar"));
}

// The decoding threads are not Qt's global ones, which Qt's own image scaling and
// conversion use, also while drawing a window.
TEST(DecodeJobTest, DecodesOnThreadsOfItsOwn) {
    EXPECT_NE(&DecodeJob::Pool(), QThreadPool::globalInstance());
    std::atomic<bool> onGlobal{true};
    DecodeJob job([&](const std::atomic<bool>&) {
        onGlobal = QThreadPool::globalInstance()->contains(QThread::currentThread());
        return Picture("egen");
    });
    DecodeJob::Pool().waitForDone();
    ASSERT_TRUE(job.Take().has_value());
    EXPECT_FALSE(onGlobal);
}

}  // namespace
