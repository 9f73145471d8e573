// Any bytes as a photo and as a bitmap, read scaled while their rows come into a
// picture of a size the input's first bytes give, once they pass the check every
// picture passes before it is decoded (whole, and within the memory budget): nothing may be read or
// written outside the input and the picture (the sanitizers stop the run), nothing written beyond a
// row's pixels nor around the picture (an abort), and the reading must end (libFuzzer's time
// limit).
#include "platform/PictureCheck.h"
#include "platform/ScaledBitmap.h"
#include "platform/ScaledJpeg.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr int kHeader = 5;      // width, height (two bytes each), the reduction
constexpr uchar kGuard = 0xA5;  // the bytes before and after the picture

// The size's side: 1 to 600 pixels, from two bytes.
int Side(const uint8_t* data) {
    return 1 + (data[0] << 8 | data[1]) % 600;
}

void Read(const QByteArray& file, int width, int height, int reduction, bool jpeg) {
    // Rows a byte longer than their pixels, guarded before and after.
    const qsizetype bytesPerLine = qsizetype(width) * 3 + 1;
    const qsizetype bytes = bytesPerLine * height;
    std::vector<uchar> pixels(static_cast<std::size_t>(bytes + 2 * 64), kGuard);
    QByteArray copy = file;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    const QByteArray format = jpeg ? "jpeg" : "bmp";
    const std::optional<PictureCheck::Frame> frame = PictureCheck::Read(device, format);
    if (!frame || !PictureCheck::Fits(*frame, format, {width, height})) {
        return;
    }
    uchar* picture = pixels.data() + 64;
    if (jpeg) {
        ScaledJpeg::Read(device, {width, height}, reduction, picture, bytesPerLine);
    } else {
        ScaledBitmap::Read(device, {width, height}, picture, bytesPerLine);
    }
    for (qsizetype i = 0; i < 64; ++i) {
        if (pixels[static_cast<std::size_t>(i)] != kGuard ||
            pixels[static_cast<std::size_t>(64 + bytes + i)] != kGuard) {
            std::abort();  // written outside the picture
        }
    }
    for (int y = 0; y < height; ++y) {
        if (picture[y * bytesPerLine + width * 3] != kGuard) {
            std::abort();  // written beyond a row
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) {
        return 0;
    }
    const int width = Side(data);
    const int height = Side(data + 2);
    const int reduction = 1 << (data[4] % 4);
    const QByteArray file(reinterpret_cast<const char*>(data + kHeader),
                          static_cast<qsizetype>(size - kHeader));
    Read(file, width, height, reduction, true);
    Read(file, width, height, reduction, false);
    return 0;
}
