#include "ExifFixture.h"

#include <QtEndian>

QByteArray ExifFixture::WithOrientation(QByteArray jpeg, int orientation) {
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0", 2);  // one entry
    QByteArray entry(12, '\0');
    qToLittleEndian<quint16>(0x0112, entry.data());
    qToLittleEndian<quint16>(3, entry.data() + 2);  // SHORT
    qToLittleEndian<quint32>(1, entry.data() + 4);
    qToLittleEndian<quint16>(orientation, entry.data() + 8);
    tiff += entry + QByteArray(4, '\0');  // no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    jpeg.insert(2, segment + payload);
    return jpeg;
}
