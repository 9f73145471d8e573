#pragma once

#include <QIODevice>
#include <QSize>
#include <QtGlobal>

// A plain bitmap (uncompressed, 24 or 32 bits a pixel, information header of 40
// bytes or more) read row by row in the order of the file and scaled down while it
// is read: each pixel of the result is the mean of the pixels it covers, and no
// more of the bitmap is held than one of its rows. Other bitmaps are left to Qt.
class ScaledBitmap {
public:
    // Reads the bitmap `file` (from its start) scaled to `size`, no larger than the
    // bitmap in either direction, into `pixels` (red, green and blue bytes,
    // `bytesPerLine` bytes from one row to the next). False when it is not such a bitmap, `size` is
    // larger than it or empty, or it cannot be read whole; `pixels` are of no use
    // then.
    static bool Read(QIODevice& file, QSize size, uchar* pixels, qsizetype bytesPerLine);
};
