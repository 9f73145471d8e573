#pragma once

#include <QByteArray>

// JPEG files with the orientation tag of a phone camera, for the tests and the
// benchmarks.
class ExifFixture {
public:
    // `jpeg` with an EXIF APP1 segment after its start marker that holds only the
    // orientation (1 to 8).
    static QByteArray WithOrientation(QByteArray jpeg, int orientation);
};
