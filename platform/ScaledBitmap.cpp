#include "platform/ScaledBitmap.h"

#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {

// The first sample and the one after the last that output sample `i` of `to` covers
// in a line of `from` samples, `from` no smaller than `to`.
std::pair<qint64, qint64> Span(qint64 i, qint64 from, qint64 to) {
    return {i * from / to, (i + 1) * from / to};
}

}  // namespace

bool ScaledBitmap::Read(QIODevice& file, QSize size, quint32* pixels, qsizetype wordsPerLine) {
    const QByteArray header = file.read(54);
    if (header.size() < 54 || !header.startsWith("BM")) {
        return false;
    }
    const auto at = [&header](int offset) {
        return qFromLittleEndian<quint32>(header.constData() + offset);
    };
    const qint64 offset = at(10);
    const quint32 headerSize = at(14);
    const qint64 width = static_cast<qint32>(at(18));
    const qint64 storedHeight = static_cast<qint32>(at(22));
    const quint16 bits = qFromLittleEndian<quint16>(header.constData() + 28);
    const quint32 compression = at(30);
    const qint64 height = std::abs(storedHeight);
    // A 32-bit bitmap with a longer header may mark its fourth byte as alpha.
    if (headerSize < 40 || compression != 0 || !(bits == 24 || (bits == 32 && headerSize == 40)) ||
        width <= 0 || height <= 0 || size.width() <= 0 || size.height() <= 0 ||
        size.width() > width || size.height() > height) {
        return false;
    }
    const qint64 bytes = bits / 8;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    const bool bottomUp = storedHeight > 0;
    const int outWidth = size.width();
    const int outHeight = size.height();
    std::vector<qint64> firstColumn(outWidth + 1);
    for (int x = 0; x <= outWidth; ++x) {
        firstColumn[x] = x * width / outWidth;
    }
    QByteArray row(rowBytes, Qt::Uninitialized);
    std::vector<quint64> sums(static_cast<std::size_t>(outWidth) * 3);
    if (!file.seek(offset)) {
        return false;
    }
    // Rows come in the file's order; each adds to the output row that covers it,
    // which is written once its last row is in.
    for (qint64 i = 0; i < height; ++i) {
        if (file.read(row.data(), rowBytes) != rowBytes) {
            return false;
        }
        const qint64 y = bottomUp ? height - 1 - i : i;
        const auto* data = reinterpret_cast<const uchar*>(row.constData());
        for (int x = 0; x < outWidth; ++x) {
            quint64 blue = 0, green = 0, red = 0;
            for (qint64 column = firstColumn[x]; column < firstColumn[x + 1]; ++column) {
                const uchar* pixel = data + column * bytes;
                blue += pixel[0];
                green += pixel[1];
                red += pixel[2];
            }
            sums[x * 3] += blue;
            sums[x * 3 + 1] += green;
            sums[x * 3 + 2] += red;
        }
        // The output row of this source row, and whether this row ends its span.
        const qint64 out = ((y + 1) * outHeight - 1) / height;
        const auto [first, end] = Span(out, height, outHeight);
        if (bottomUp ? y != first : y != end - 1) {
            continue;
        }
        quint32* line = pixels + out * wordsPerLine;
        for (int x = 0; x < outWidth; ++x) {
            const quint64 count = static_cast<quint64>(end - first) *
                                  static_cast<quint64>(firstColumn[x + 1] - firstColumn[x]);
            const auto mean = [count](quint64 sum) {
                return static_cast<quint32>((sum + count / 2) / count);
            };
            line[x] = 0xff000000u | mean(sums[x * 3 + 2]) << 16 | mean(sums[x * 3 + 1]) << 8 |
                      mean(sums[x * 3]);
            sums[x * 3] = sums[x * 3 + 1] = sums[x * 3 + 2] = 0;
        }
    }
    return true;
}
