#include "platform/ScaledJpeg.h"

#include "PictureFixture.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <optional>

namespace {

// Red rises to the right and blue downwards over a green of 90: smooth, so that
// the decoder's rounding stays small.
QImage Ramp(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 255 / size.width(), 90, y * 255 / size.height()));
        }
    }
    return image;
}

QByteArray Jpeg(const QImage& image, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

std::optional<QImage> Read(QByteArray jpeg, QSize size, int reduction) {
    QBuffer file(&jpeg);
    file.open(QIODevice::ReadOnly);
    QImage image(size, QImage::Format_RGB888);
    if (!ScaledJpeg::Read(file, size, reduction, image.bits(), image.bytesPerLine())) {
        return std::nullopt;
    }
    return image;
}

// The largest difference in any channel between two pictures of one size.
int Difference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

TEST(ScaledJpegTest, ReadsAPhotoAtTheSizeAskedAsQtWould) {
    const QImage original = Ramp({160, 120});
    const struct {
        const char* what;
        QByteArray jpeg;
        QSize size;
        int reduction;
    } cases[] = {
        {"whole", Jpeg(original), {160, 120}, 1},
        {"halved by the decoder alone", Jpeg(original), {80, 60}, 2},
        {"an eighth, then made larger", Jpeg(original), {30, 22}, 8},
        {"a quarter, then made smaller", Jpeg(original), {33, 25}, 4},
        {"stretched", Jpeg(original), {200, 50}, 1},
        {"progressive", Jpeg(original, true), {80, 60}, 2},
        {"grey", Jpeg(original.convertToFormat(QImage::Format_Grayscale8)), {80, 60}, 2},
    };
    for (const auto& c : cases) {
        const std::optional<QImage> read = Read(c.jpeg, c.size, c.reduction);
        ASSERT_TRUE(read) << c.what;
        QImage qt = QImage::fromData(c.jpeg, "jpeg").convertToFormat(QImage::Format_RGB32);
        qt = qt.scaled(c.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LE(Difference(*read, qt), 12) << c.what;
    }
}

TEST(ScaledJpegTest, LeavesToQtWhatItDoesNotReadWhole) {
    const QByteArray jpeg = Jpeg(Ramp({160, 120}));
    QByteArray complaint = jpeg;
    // Bytes between the pictures' data and its end mark: the decoder reads past
    // them with a warning.
    complaint.insert(complaint.size() - 2, QByteArray(100, 'x'));
    const struct {
        const char* what;
        QByteArray file;
        int reduction;
    } cases[] = {
        {"cut short", jpeg.left(jpeg.size() / 2), 1},
        {"a complaint of the decoder", complaint, 1},
        {"no JPEG", PictureFixture::Encoded(Ramp({16, 12}), "PNG"), 1},
        {"empty", QByteArray(), 1},
        {"a fraction the decoder does not do fast", jpeg, 3},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Read(c.file, {40, 30}, c.reduction)) << c.what;
    }
    EXPECT_TRUE(Read(jpeg, {40, 30}, 4)) << "the same photo whole";
}

}  // namespace
