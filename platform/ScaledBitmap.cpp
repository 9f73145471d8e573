/*
 * Decodes a plain bitmap in one pass: the header is checked first, then each stored row is read,
 * reordered to red, green, blue and passed to a RowScaler, which writes the result pixels. A
 * failure part way through can leave some result rows already written.
 */
#include "platform/ScaledBitmap.h"

#include "platform/RowScaler.h"

#include <QtEndian>

#include <cstdlib>
#include <vector>

bool ScaledBitmap::Read(QIODevice& file, QSize size, uchar* pixels, qsizetype bytesPerLine) {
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
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits fill 15 bytes and take up
    // 16.
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    QByteArray row(rowBytes, Qt::Uninitialized);
    std::vector<uchar> pixelRow(static_cast<std::size_t>(width) * 3);
    // A positive stored height means the bottom row comes first, a negative one the top row.
    RowScaler scaler(QSize(static_cast<int>(width), static_cast<int>(height)), size, pixels,
                     bytesPerLine, storedHeight > 0);
    if (!file.seek(offset)) {
        return false;
    }
    for (qint64 i = 0; i < height; ++i) {
        // The padding is read too, so the next read starts at the next row; a short row ends the
        // whole attempt.
        if (file.read(row.data(), rowBytes) != rowBytes) {
            return false;
        }
        const auto* data = reinterpret_cast<const uchar*>(row.constData());
        // Blue, green, red in the file; red first for the scaler.
        uchar* to = pixelRow.data();
        for (qint64 x = 0; x < width; ++x, to += 3) {
            // Stepping by `bytes` passes over the fourth byte of a 32-bit pixel.
            const uchar* pixel = data + x * bytes;
            to[0] = pixel[2];
            to[1] = pixel[1];
            to[2] = pixel[0];
        }
        scaler.Add(pixelRow.data());
    }
    return true;
}
