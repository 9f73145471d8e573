#include "play/PrefetchingView.h"

#include "platform/FileSystem.h"

PrefetchingView::PrefetchingView(ImageView& view) : view_(view) {
    // A decoding ahead that was stopped has ended: the one wanted since can start.
    QObject::connect(&watcher_, &QFutureWatcherBase::finished, &watcher_, [this] { StartAhead(); });
}

void PrefetchingView::Clear() {
    view_.Clear();
}

PrefetchingView::Request PrefetchingView::RequestFor(const QString& fileName, bool stretch) const {
    return {FileSystem::AbsolutePath(fileName), view_.size(), view_.devicePixelRatioF(), stretch,
            view_.Proportional()};
}

void PrefetchingView::LoadFromFile(const QString& fileName) {
    std::optional<ImageView::Decoded> picture;
    if (job_ && decoding_ == RequestFor(fileName, view_.Stretch())) {
        picture = job_->Take();
    }
    // Asked for, the picture is no longer wanted ahead.
    wanted_ = Request();
    StopJob();
    if (picture && picture->error.isEmpty() && picture->IsCurrent(fileName)) {
        view_.SetDecoded(*picture);
        return;
    }
    view_.LoadFromFile(fileName);
}

void PrefetchingView::DecodeAhead(const QString& fileName, bool stretch) {
    const Request request = RequestFor(fileName, stretch);
    if (request == wanted_) {
        return;
    }
    wanted_ = request;
    StartAhead();
}

void PrefetchingView::StartAhead() {
    if (wanted_.path.isEmpty() || (job_ && !job_->Stopped() && decoding_ == wanted_)) {
        return;
    }
    StopJob();
    if (job_) {
        return;  // no picture is decoded ahead beside one that is still being decoded
    }
    decoding_ = wanted_;
    job_ = std::make_unique<DecodeJob>([request = wanted_](const std::atomic<bool>& stop) {
        return ImageView::DecodeForView(request.path, request.size, request.stretch,
                                        request.proportional, request.ratio, &stop);
    });
    watcher_.setFuture(job_->Worker());
}

void PrefetchingView::StopJob() {
    if (!job_) {
        return;
    }
    job_->Stop();
    if (!job_->Running()) {
        job_.reset();
    }
}
