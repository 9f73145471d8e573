#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// Turns a picture file of any format that the Qt image plugins or libheif read
// (JPEG, PNG, BMP, GIF, WebP, TIFF, HEIC, HEIF) into a game picture: upright by its
// EXIF orientation, scaled to fit 1920 x 1080 (never enlarged), as a JPEG of
// quality 90. A JPEG is decoded at a reduced size where that still covers the
// target, and a large PNG or WebP straight at the target (ScaledReader), so a phone
// photo never lies whole in memory.
class PictureConvert {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static constexpr int kQuality = 90;

    // The JPEG bytes of the game picture made from `path`. Throws Failure naming
    // the file when it cannot be read.
    static QByteArray ToJpeg(const QString& path);

    // The size of a picture of `size` that fits the game's bounds, never enlarged.
    static QSize Fitted(QSize size);
};
