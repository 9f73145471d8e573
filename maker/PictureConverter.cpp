#include "maker/PictureConverter.h"

#include "maker/PictureConvert.h"
#include "platform/BackgroundJob.h"
#include "platform/Failure.h"
#include "platform/ThreadCount.h"

#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>

struct PictureConverter::Shared {
    QStringList sources;        // read by every thread: never detached there
    std::atomic<int> next = 0;  // the next picture a thread takes
    std::stop_source stop;      // of a converter without an owner
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<Result> results;  // ready, not yet taken
    int handedOver = 0;

    // Converts the pictures no other thread has taken, one after another, until
    // none is left or the conversion stops, and hands each result to `hand`.
    void Convert(const std::stop_token& stopped, const std::function<void(Result&&)>& hand) {
        for (int index = 0; !stopped.stop_requested() && (index = next++) < sources.size();) {
            Result result{index, sources.at(index), {}, {}};
            try {
                result.jpeg = PictureConvert::ToJpeg(result.source);
            } catch (const Failure& failure) {
                result.problem = failure.Message();
            }
            hand(std::move(result));
        }
    }
};

QThreadPool& PictureConverter::Pool() {
    static QThreadPool& pool = ThreadCount::NewPool(ThreadCount::Work::Convert);
    return pool;
}

int PictureConverter::Threads(int asked) const {
    return std::min(asked > 0 ? asked : Pool().maxThreadCount(),
                    static_cast<int>(shared_->sources.size()));
}

PictureConverter::PictureConverter(const QStringList& sources, int threads)
    : shared_(std::make_shared<Shared>()) {
    shared_->sources = sources;
    for (int i = 0; i < Threads(threads); ++i) {
        Pool().start([shared = shared_] {
            shared->Convert(shared->stop.get_token(), [&shared](Result&& result) {
                const std::lock_guard lock(shared->mutex);
                shared->results.push_back(std::move(result));
                shared->ready.notify_all();
            });
        });
    }
}

PictureConverter::PictureConverter(const QStringList& sources, QObject* owner, Ready ready)
    : shared_(std::make_shared<Shared>()) {
    shared_->sources = sources;
    for (int i = 0; i < Threads(0); ++i) {
        jobs_.emplace_back(BackgroundJob::Start(
            Pool(), owner, [shared = shared_, ready](const BackgroundJob::Context& job) {
                shared->Convert(job.Stop(), [&job, &ready](Result&& result) {
                    job.Post([ready, result = std::move(result)]() mutable { ready(result); });
                });
            }));
    }
}

PictureConverter::~PictureConverter() {
    shared_->stop.request_stop();
    // A converter may go from a call of its own: its jobs go once that is over.
    for (const QPointer<BackgroundJob>& job : jobs_) {
        if (job) {
            job->Stop();
            job->deleteLater();
        }
    }
}

std::vector<PictureConverter::Result> PictureConverter::Take() {
    std::unique_lock lock(shared_->mutex);
    shared_->ready.wait(lock, [this] {
        return !shared_->results.empty() || shared_->handedOver >= shared_->sources.size();
    });
    shared_->handedOver += static_cast<int>(shared_->results.size());
    return std::exchange(shared_->results, {});
}
