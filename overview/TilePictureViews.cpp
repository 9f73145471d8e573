#include "overview/TilePictureViews.h"

#include <QtConcurrent/QtConcurrentRun>

namespace {

// Tiles stretch their pictures, so a picture is decoded at the tile's own size.
ImageView::Decoded DecodeTile(const QString& fileName, QSize tileSize) {
    return ImageView::DecodeForView(fileName, tileSize, true, false);
}

}  // namespace

TilePictureViews::TilePictureViews(ImageView& staging, const std::array<ImageView*, 9>& tiles,
                                   QSize tileSize)
    : staging_(staging), tiles_(tiles), tileSize_(tileSize) {}

void TilePictureViews::Prepare(const QStringList& fileNames) {
    for (const QString& fileName : fileNames) {
        if (!loaded_.contains(fileName) && !pending_.contains(fileName)) {
            pending_.insert(fileName, QtConcurrent::run(DecodeTile, fileName, tileSize_));
        }
    }
}

void TilePictureViews::LoadStaging(const QString& fileName) {
    ImageView::Decoded picture;
    if (auto kept = loaded_.constFind(fileName); kept != loaded_.cend()) {
        picture = *kept;
    } else {
        if (auto ahead = pending_.find(fileName); ahead != pending_.end()) {
            picture = ahead->result();
            pending_.erase(ahead);
        } else {
            picture = DecodeTile(fileName, tileSize_);
        }
        if (picture.error.isEmpty()) {
            loaded_.insert(fileName, picture);
        }
    }
    staging_.SetDecoded(picture);
}

void TilePictureViews::CopyStaging(int tile) {
    tiles_[tile - 1]->SetDecoded(staging_.Picture());
}

void TilePictureViews::Clear(int tile) {
    tiles_[tile - 1]->Clear();
}
