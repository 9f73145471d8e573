#include "overview/TilePictureViews.h"

#include <algorithm>

namespace {

// Tiles stretch their pictures, so a picture is drawn at the tile's own size in
// the screen's pixels.
ImageView::Decoded DecodeTile(const ThumbnailCache& cache, const QString& fileName, QSize tileSize,
                              qreal ratio, const std::atomic<bool>* stop = nullptr) {
    return cache.DecodeStretched(fileName, tileSize, ratio, stop);
}

// Whether `picture`, loaded for `fileName`, can be shown as it is on a screen of
// device pixel ratio `ratio`.
bool Usable(const ImageView::Decoded& picture, const QString& fileName, qreal ratio) {
    return picture.IsCurrent(fileName) &&
           (picture.image.isNull() || picture.image.devicePixelRatio() == ratio);
}

}  // namespace

TilePictureViews::TilePictureViews(ImageView& staging, const std::array<ImageView*, 9>& tiles,
                                   QSize tileSize)
    : staging_(staging), tiles_(tiles), tileSize_(tileSize), cache_(ThumbnailCache::User()) {}

void TilePictureViews::Prepare(const QStringList& fileNames) {
    const qreal ratio = staging_.devicePixelRatioF();
    std::vector<Ahead> ahead;
    for (const QString& fileName : fileNames) {
        auto started = std::find_if(ahead_.begin(), ahead_.end(),
                                    [&fileName](const Ahead& a) { return a.fileName == fileName; });
        if (started != ahead_.end()) {
            ahead.push_back(std::move(*started));
        } else if (!loaded_.contains(fileName)) {
            ahead.push_back(
                {fileName, std::make_unique<DecodeJob>([cache = cache_, fileName, size = tileSize_,
                                                        ratio](const std::atomic<bool>& stop) {
                     return DecodeTile(cache, fileName, size, ratio, &stop);
                 })});
        }
    }
    // Pictures of an earlier fill that this one does not take are stopped.
    ahead_ = std::move(ahead);
}

std::optional<ImageView::Decoded> TilePictureViews::TakeAhead(const QString& fileName) {
    auto found = std::find_if(ahead_.begin(), ahead_.end(),
                              [&fileName](const Ahead& a) { return a.fileName == fileName; });
    if (found == ahead_.end()) {
        return std::nullopt;
    }
    const std::unique_ptr<DecodeJob> job = std::move(found->job);
    ahead_.erase(found);
    std::optional<ImageView::Decoded> picture;
    while (!(picture = job->Take())) {
        const bool helped = std::any_of(ahead_.rbegin(), ahead_.rend(),
                                        [](const Ahead& next) { return next.job->RunHere(); });
        if (!helped) {
            return std::nullopt;  // the worker is stopped as the job ends
        }
    }
    return picture;
}

void TilePictureViews::LoadStaging(const QString& fileName) {
    const qreal ratio = staging_.devicePixelRatioF();
    std::optional<ImageView::Decoded> picture;
    if (auto kept = loaded_.constFind(fileName);
        kept != loaded_.cend() && Usable(*kept, fileName, ratio)) {
        picture = *kept;
    } else {
        picture = TakeAhead(fileName);
        if (!picture || !Usable(*picture, fileName, ratio)) {
            picture = DecodeTile(cache_, fileName, tileSize_, ratio);
        }
    }
    if (picture->error.isEmpty()) {
        loaded_.insert(fileName, *picture);
    } else {
        loaded_.remove(fileName);
    }
    staging_.SetDecoded(*picture);
}

void TilePictureViews::CopyStaging(int tile) {
    tiles_[tile - 1]->SetDecoded(staging_.Picture());
}

void TilePictureViews::Clear(int tile) {
    tiles_[tile - 1]->Clear();
}
