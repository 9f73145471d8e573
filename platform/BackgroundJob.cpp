#include "platform/BackgroundJob.h"

#include <QThreadPool>

#include <mutex>

struct BackgroundJob::Context::Shared {
    std::mutex mutex;
    BackgroundJob* job = nullptr;  // none once the job is gone
    std::stop_source stop;
    std::function<void()> latest;  // the newest of PostLatest's calls, waiting to run

    // Queues `call` for the job's thread; nothing once the job is gone.
    void Queue(std::function<void()> call) {
        if (job != nullptr) {
            QMetaObject::invokeMethod(job, std::move(call), Qt::QueuedConnection);
        }
    }
};

BackgroundJob::Context::Context(std::shared_ptr<Shared> shared)
    : shared_(std::move(shared)), stop_(shared_->stop.get_token()) {}

void BackgroundJob::Context::Post(std::function<void()> call) const {
    const std::lock_guard lock(shared_->mutex);
    if (Stopped()) {
        return;
    }
    shared_->Queue([shared = shared_, call = std::move(call)] {
        if (!shared->stop.stop_requested()) {
            call();
        }
    });
}

void BackgroundJob::Context::PostLatest(std::function<void()> call) const {
    const std::lock_guard lock(shared_->mutex);
    if (Stopped()) {
        return;
    }
    const bool waiting = static_cast<bool>(shared_->latest);
    shared_->latest = std::move(call);
    if (waiting) {
        return;
    }
    shared_->Queue([shared = shared_] {
        std::function<void()> latest;
        {
            const std::lock_guard lock(shared->mutex);
            latest = std::exchange(shared->latest, {});
        }
        if (latest && !shared->stop.stop_requested()) {
            latest();
        }
    });
}

BackgroundJob::BackgroundJob(QObject* owner)
    : QObject(owner), shared_(std::make_shared<Context::Shared>()) {
    shared_->job = this;
}

BackgroundJob::~BackgroundJob() {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->job = nullptr;
        shared_->latest = {};
    }
    shared_->stop.request_stop();
}

void BackgroundJob::Stop() {
    shared_->stop.request_stop();
}

BackgroundJob* BackgroundJob::Start(QThreadPool& pool, QObject* owner, Work work) {
    auto* job = new BackgroundJob(owner);
    pool.start([shared = job->shared_, work = std::move(work)] {
        if (!shared->stop.stop_requested()) {
            work(Context(shared));
        }
        // After the work's last call: the job goes.
        const std::lock_guard lock(shared->mutex);
        shared->Queue([job = shared->job] { job->deleteLater(); });
    });
    return job;
}
