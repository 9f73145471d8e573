#include "platform/ScaledBitmap.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QtEndian>

#include <vector>

namespace {

// A bitmap of `width` x `height` whose pixel (x, y), counted from the top, is
// colour(x, y); stored bottom row first unless `topDown`.
QByteArray Bitmap(int width, int height, int bits, bool topDown, quint32 (*colour)(int, int),
                  quint32 headerSize = 40, quint32 compression = 0) {
    const int rowBytes = (width * bits + 31) / 32 * 4;
    QByteArray bmp(14 + headerSize, '\0');
    auto put = [&bmp](int at, quint32 value) { qToLittleEndian(value, bmp.data() + at); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(10, 14 + headerSize);
    put(14, headerSize);
    put(18, width);
    put(22, topDown ? -height : height);
    qToLittleEndian<quint16>(1, bmp.data() + 26);
    qToLittleEndian<quint16>(bits, bmp.data() + 28);
    put(30, compression);
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const quint32 c = colour(x, y);
            row[x * bits / 8] = static_cast<char>(c & 0xff);
            row[x * bits / 8 + 1] = static_cast<char>((c >> 8) & 0xff);
            row[x * bits / 8 + 2] = static_cast<char>((c >> 16) & 0xff);
        }
        bmp += row;
    }
    put(2, bmp.size());
    return bmp;
}

// Red rises to the right, blue downwards; green is 10.
quint32 Ramp(int x, int y) {
    return static_cast<quint32>((x * 20) << 16 | 10 << 8 | y * 30);
}

std::optional<std::vector<quint32>> Scaled(QByteArray bmp, QSize size) {
    QBuffer file(&bmp);
    file.open(QIODevice::ReadOnly);
    // Rows of red, green and blue bytes, one byte apart beyond the row's pixels.
    const qsizetype bytesPerLine = size.width() * 3 + 1;
    std::vector<uchar> bytes(bytesPerLine * size.height(), 0);
    if (!ScaledBitmap::Read(file, size, bytes.data(), bytesPerLine)) {
        return std::nullopt;
    }
    std::vector<quint32> pixels;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const uchar* pixel = bytes.data() + y * bytesPerLine + x * 3;
            pixels.push_back(0xff000000u | quint32(pixel[0]) << 16 | quint32(pixel[1]) << 8 |
                             pixel[2]);
        }
    }
    return pixels;
}

TEST(ScaledBitmapTest, EachPixelIsTheMeanOfThoseItCovers) {
    // 3 x 4 pixels: the rows of 24 bits are padded to 12 bytes.
    const std::vector<quint32> whole = {
        0xff000a00, 0xff140a00, 0xff280a00,  //
        0xff000a1e, 0xff140a1e, 0xff280a1e,  //
        0xff000a3c, 0xff140a3c, 0xff280a3c,  //
        0xff000a5a, 0xff140a5a, 0xff280a5a,
    };
    const std::vector<quint32> halved = {0xff000a0f, 0xff1e0a0f,  // red 0 | 20..40
                                         0xff000a4b, 0xff1e0a4b};
    for (const int bits : {24, 32}) {
        for (const bool topDown : {false, true}) {
            const QByteArray bmp = Bitmap(3, 4, bits, topDown, Ramp);
            EXPECT_EQ(Scaled(bmp, {3, 4}), whole) << bits << topDown;
            EXPECT_EQ(Scaled(bmp, {2, 2}), halved) << bits << topDown;
            EXPECT_EQ(Scaled(bmp, {1, 1}), std::vector<quint32>{0xff140a2d}) << bits << topDown;
        }
    }
}

TEST(ScaledBitmapTest, OtherBitmapsAreLeftToQt) {
    const struct {
        const char* what;
        QByteArray bmp;
        QSize size;
    } cases[] = {
        {"enlarged", Bitmap(3, 4, 24, false, Ramp), {6, 4}},
        {"run-length coded", Bitmap(3, 4, 24, false, Ramp, 40, 1), {1, 1}},
        {"with colour masks", Bitmap(3, 4, 32, false, Ramp, 40, 3), {1, 1}},
        {"32 bits, perhaps with alpha", Bitmap(3, 4, 32, false, Ramp, 108), {1, 1}},
        {"16 bits", Bitmap(3, 4, 16, false, Ramp), {1, 1}},
        {"cut short", Bitmap(3, 4, 24, false, Ramp).chopped(5), {1, 1}},
        {"no bitmap", QByteArray(80, 'x'), {1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Scaled(c.bmp, c.size)) << c.what;
    }
}

}  // namespace
