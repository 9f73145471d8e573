#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A HEIC or HEIF picture, as phones take them, read through libheif and scaled to
// fit the game's bounds (PictureConvert::Fitted), upright by its own orientation
// marks. libheif decodes a picture only whole, so a decode first takes its share of
// the memory of whole pictures (MemoryGate); an 8-bit picture in brightness and
// colour planes, as photos are, is scaled plane by plane before it is turned into
// colour, and its planes are let go as soon as they are scaled.
class HeifReader {
public:
    // Whether `head`, the first bytes of a file, are those of a HEIC or HEIF file.
    static bool Is(const QByteArray& head);

    // The picture of the file's bytes `bytes`; a null image, with the reason in
    // `why`, when it cannot be read.
    static QImage Read(const QByteArray& bytes, QString& why);

    // The memory the decode of a picture of `width` x `height` holds at most.
    static qint64 NeedOf(int width, int height);
};
