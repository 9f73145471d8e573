#pragma once

#include "overview/TilePictures.h"
#include "platform/DecodeJob.h"
#include "platform/ImageView.h"
#include "platform/ThumbnailCache.h"

#include <QHash>
#include <QSize>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// The pictures of an overview page on image views. Pictures are decoded at tile
// size in the screen's pixels (at the staging view's device pixel ratio), turned
// upright by their EXIF orientation, and the pictures of a page are decoded on all
// cores at once while the fill takes them in order. The fill never waits for a
// worker: while a worker is still at the picture it asks for, it decodes pictures
// of the page that no worker has started, the last first, and when none is left,
// it stops the worker and decodes the picture itself. A picture that loaded is
// kept for the life of the views, so going back over pages decodes nothing again,
// as long as its file keeps its size and time and the screen its ratio; one that
// failed is tried again when it is asked for again. Pictures come from the user's
// thumbnail cache when it holds them, and go into it when it does not.
class TilePictureViews : public TilePictures {
public:
    // `staging` is the hidden staging view, `tiles` are tiles 1 to 9, and
    // `tileSize` is the size every picture is decoded at.
    TilePictureViews(ImageView& staging, const std::array<ImageView*, 9>& tiles, QSize tileSize);

    void Prepare(const QStringList& fileNames) override;
    void LoadStaging(const QString& fileName) override;
    void CopyStaging(int tile) override;
    void Clear(int tile) override;

private:
    struct Ahead {
        QString fileName;
        std::unique_ptr<DecodeJob> job;
    };

    // The picture decoded ahead, once it is ready; nothing when it was not decoded
    // ahead or a worker is still at it.
    std::optional<ImageView::Decoded> TakeAhead(const QString& fileName);

    ImageView& staging_;
    std::array<ImageView*, 9> tiles_;
    QSize tileSize_;
    ThumbnailCache cache_;
    QHash<QString, ImageView::Decoded> loaded_;
    std::vector<Ahead> ahead_;  // in the order the fill takes them
};
