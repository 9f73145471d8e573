#include "platform/PngTexts.h"

#include <QtEndian>

#include <array>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;

std::array<quint32, 256> CrcTable() {
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

// The CRC of a chunk's type and data.
quint32 Crc(const char* data, qsizetype size) {
    static const std::array<quint32, 256> table = CrcTable();
    quint32 c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        c = table[(c ^ static_cast<quint8>(data[i])) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

QByteArray Chunk(const QByteArray& type, const QByteArray& data) {
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, Qt::Uninitialized);
    qToBigEndian<quint32>(Crc(chunk.constData() + 4, chunk.size() - 4), crc.data());
    return chunk + crc;
}

bool IsPng(const QByteArray& png) {
    return png.startsWith(QByteArray::fromRawData(kSignature, kSignatureSize));
}

}  // namespace

std::optional<QMap<QString, QString>> PngTexts::Read(const QByteArray& png) {
    if (!IsPng(png)) {
        return std::nullopt;
    }
    QMap<QString, QString> texts;
    qsizetype at = kSignatureSize;
    while (true) {
        if (png.size() - at < 12) {
            return std::nullopt;
        }
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > static_cast<quint64>(png.size() - at - 12)) {
            return std::nullopt;
        }
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "IDAT" || type == "IEND") {
            return texts;
        }
        const char* data = png.constData() + at + 8;
        if (qFromBigEndian<quint32>(data + length) != Crc(png.constData() + at + 4, length + 4)) {
            return std::nullopt;
        }
        const QByteArray content(data, length);
        const qsizetype zero = content.indexOf('\0');
        if (type == "tEXt" && zero > 0) {
            texts.insert(QString::fromLatin1(content.left(zero)),
                         QString::fromLatin1(content.mid(zero + 1)));
        } else if (type == "iTXt" && zero > 0 && content.size() > zero + 2 &&
                   content[zero + 1] == '\0') {
            // Key, compression flag and method, language, translated key, text.
            const qsizetype language = zero + 3;
            const qsizetype translated = content.indexOf('\0', language);
            const qsizetype text = translated < 0 ? -1 : content.indexOf('\0', translated + 1);
            if (text >= 0) {
                texts.insert(QString::fromUtf8(content.left(zero)),
                             QString::fromUtf8(content.mid(text + 1)));
            }
        }
        at += 12 + length;
    }
}

QByteArray PngTexts::Insert(const QByteArray& png, const QMap<QString, QString>& texts) {
    constexpr qsizetype kHeaderEnd = kSignatureSize + 12 + 13;  // the IHDR chunk
    if (!IsPng(png) || png.size() < kHeaderEnd || png.mid(kSignatureSize + 4, 4) != "IHDR") {
        return {};
    }
    QByteArray chunks;
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        chunks += Chunk("tEXt", text.key().toLatin1() + '\0' + text.value().toLatin1());
    }
    return png.left(kHeaderEnd) + chunks + png.mid(kHeaderEnd);
}
