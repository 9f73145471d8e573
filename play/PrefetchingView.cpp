#include "play/PrefetchingView.h"

#include "platform/FileSystem.h"

#include <QtConcurrent>

PrefetchingView::PrefetchingView(ImageView& view) : view_(view) {}

void PrefetchingView::Clear() {
    view_.Clear();
}

PrefetchingView::Request PrefetchingView::RequestFor(const QString& fileName, bool stretch) const {
    return {FileSystem::AbsolutePath(fileName), view_.size(), stretch, view_.Proportional()};
}

void PrefetchingView::LoadFromFile(const QString& fileName) {
    if (!ahead_.path.isEmpty() && RequestFor(fileName, view_.Stretch()) == ahead_) {
        const ImageView::Decoded& picture = decoded_.result();
        if (picture.error.isEmpty()) {
            view_.SetDecoded(picture);
            return;
        }
    }
    view_.LoadFromFile(fileName);
}

void PrefetchingView::DecodeAhead(const QString& fileName, bool stretch) {
    const Request request = RequestFor(fileName, stretch);
    if (request == ahead_) {
        return;
    }
    ahead_ = request;
    decoded_ = QtConcurrent::run(ImageView::DecodeForView, request.path, request.size,
                                 request.stretch, request.proportional);
}
