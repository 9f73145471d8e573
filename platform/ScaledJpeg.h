#pragma once

#include <QIODevice>
#include <QSize>
#include <QtGlobal>

// A JPEG photo decoded at a half, a quarter or an eighth of its size where that
// is asked (the decoder does those fractions for little more than the cost of
// reading the file) and scaled to the size wanted while its rows come: no more of
// the picture is held than a few of its rows. Photos in colour (YCbCr or RGB) or
// grey, read without a single complaint of the decoder, are taken; others (CMYK,
// damaged, cut short) are left to Qt, which reads them as it always has.
class ScaledJpeg {
public:
    // Reads the JPEG `file` (from where it stands) decoded at 1 / `reduction` (1,
    // 2, 4 or 8) and scaled to `size`, into `pixels` (red, green and blue bytes,
    // `bytesPerLine` bytes from one row to the next). False when it is not such a photo or cannot
    // be read whole; `pixels` are of no use then.
    static bool Read(QIODevice& file, QSize size, int reduction, uchar* pixels,
                     qsizetype bytesPerLine);
};
