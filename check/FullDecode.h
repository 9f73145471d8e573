#pragma once

#include <QString>

// The deep check's decoding of a picture: in full, as the picture show decodes it
// for a screen of 1920 x 1080 pixels.
class FullDecode {
public:
    // The decoder's message; empty when the picture decoded.
    static QString Picture(const QString& path);
};
