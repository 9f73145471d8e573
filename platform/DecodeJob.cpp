#include "platform/DecodeJob.h"

#include "platform/ThreadCount.h"

#include <QtConcurrent/QtConcurrentRun>

namespace {

// Who decodes the picture: set once, by whoever comes first.
enum Owner : int { kNobody, kWorker, kHere, kStopped };

}  // namespace

struct DecodeJob::Shared {
    Decode decode;
    std::atomic<int> owner{kNobody};
    std::atomic<bool> stop{false};

    bool Claim(Owner by) {
        int nobody = kNobody;
        return owner.compare_exchange_strong(nobody, by);
    }
};

QThreadPool& DecodeJob::Pool() {
    static QThreadPool& pool = ThreadCount::NewPool(ThreadCount::Work::Decode);
    return pool;
}

DecodeJob::DecodeJob(Decode decode) : shared_(std::make_shared<Shared>()) {
    shared_->decode = std::move(decode);
    worker_ = QtConcurrent::run(&Pool(), [shared = shared_] {
        return shared->Claim(kWorker) ? shared->decode(shared->stop) : ImageView::Decoded();
    });
}

DecodeJob::~DecodeJob() {
    Stop();
}

bool DecodeJob::RunHere() {
    if (!shared_->Claim(kHere)) {
        return false;
    }
    here_ = shared_->decode(shared_->stop);
    return true;
}

std::optional<ImageView::Decoded> DecodeJob::Take() {
    RunHere();
    if (Stopped()) {
        return std::nullopt;
    }
    if (shared_->owner == kHere) {
        return here_;
    }
    if (worker_.isFinished()) {
        return worker_.result();
    }
    return std::nullopt;
}

void DecodeJob::Stop() {
    shared_->stop = true;
    shared_->Claim(kStopped);
}

bool DecodeJob::Stopped() const {
    return shared_->stop;
}

bool DecodeJob::Running() const {
    return shared_->owner == kWorker && !worker_.isFinished();
}
