#pragma once

#include <QImage>
#include <QString>
#include <optional>

class QIODevice;

// Reads PNG and WebP pictures larger than a game picture straight at a reduced
// size. Qt's plugins for them decode a picture whole, and refuse one whose pixels
// take more than Qt's allocation limit of 128 MB (a 24 MP 16-bit PNG takes 192 MB,
// a 48 MP WebP as much): a PNG is read here row by row and shrunk as it is read,
// a WebP scaled by libwebp while it decodes, so either takes a few megabytes beside
// the result. A picture whose whole decoding would take more than the program's
// picture budget (PictureCheck::kMemoryBudget) is refused, as a picture bomb would.
class ScaledReader {
public:
    // The picture of `file`, read from its start, fitted into the game's bounds
    // (PictureConvert::Fitted) and flattened on white where it is see-through.
    // Nothing when `file` is no PNG or WebP that needs reducing (an animated WebP
    // neither): Qt's plugins read it. A null image, with `why` set, when it cannot
    // be read.
    static std::optional<QImage> Read(QIODevice& file, QString& why);
};
