#pragma once

#include <QByteArray>

class QImage;

// Picture files made in the tests.
class PictureFixture {
public:
    // `image` as a file of `format` ("JPEG", "PNG", "BMP", ... as Qt's image
    // writers name them); the test fails when the format cannot be written.
    static QByteArray Encoded(const QImage& image, const char* format);
};
