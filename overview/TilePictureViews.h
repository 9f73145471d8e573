#pragma once

#include "overview/TilePictures.h"
#include "platform/ImageView.h"

#include <QFuture>
#include <QHash>
#include <QSize>
#include <array>

// The pictures of an overview page on image views. Pictures are decoded at tile
// size, turned upright by their EXIF orientation, and the pictures of a page are
// decoded on all cores at once while the fill takes them in order. A picture that
// loaded is kept for the life of the views, so going back over pages decodes
// nothing again; one that failed is tried again when it is asked for again.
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
    ImageView& staging_;
    std::array<ImageView*, 9> tiles_;
    QSize tileSize_;
    QHash<QString, ImageView::Decoded> loaded_;
    QHash<QString, QFuture<ImageView::Decoded>> pending_;
};
