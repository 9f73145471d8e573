#include "platform/WavHeader.h"

#include <QIODevice>
#include <QtEndian>

namespace {

constexpr quint32 kMinFormatSize = 16;
constexpr quint32 kMaxFormatSize = 64;
constexpr quint32 kMinRate = 8000;
constexpr quint32 kMaxRate = 192000;
// Files with more chunks before their sound are damaged, not made so; the walk
// stops there rather than step through a long file eight bytes at a time.
constexpr int kMaxChunks = 100;

quint16 U16(const char* bytes) {
    return qFromLittleEndian<quint16>(bytes);
}

quint32 U32(const char* bytes) {
    return qFromLittleEndian<quint32>(bytes);
}

}  // namespace

WavHeader WavHeader::Read(QIODevice& file) {
    WavHeader header;
    header.fileSize = file.size();
    const QByteArray riff = file.seek(0) ? file.read(12) : QByteArray();
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") {
        header.problem = Problem::NotRiffWave;
        return header;
    }
    bool haveFormat = false;
    bool haveData = false;
    qint64 pos = 12;
    for (int chunk = 0; chunk < kMaxChunks && !(haveFormat && haveData); ++chunk) {
        const QByteArray head = pos + 8 <= header.fileSize && file.seek(pos) ? file.read(8) : "";
        if (head.size() < 8) {
            break;
        }
        const qint64 size = U32(head.constData() + 4);
        const qint64 body = pos + 8;
        if (head.startsWith("fmt ") && !haveFormat) {
            if (size < kMinFormatSize || size > kMaxFormatSize) {
                header.formatSize = static_cast<quint32>(size);
                header.problem = Problem::FormatChunkSize;
                return header;
            }
            const QByteArray format = body + size <= header.fileSize ? file.read(size) : "";
            if (format.size() < size) {
                break;
            }
            const char* f = format.constData();
            header.formatSize = static_cast<quint32>(size);
            header.formatTag = U16(f);
            header.channels = U16(f + 2);
            header.sampleRate = U32(f + 4);
            header.blockAlign = U16(f + 12);
            header.bitsPerSample = U16(f + 14);
            // The extensible chunk names its encoding in the first two bytes of its
            // sub-format.
            if (header.formatTag == kExtensible && size >= 40) {
                header.formatTag = U16(f + 24);
            }
            haveFormat = true;
        } else if (head.startsWith("data") && !haveData) {
            header.dataOffset = body;
            header.dataSize = size;
            haveData = true;
            if (body + size > header.fileSize) {
                break;  // nothing after it can be reached
            }
        }
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }

    if (!haveFormat) {
        header.problem = Problem::NoFormatChunk;
    } else if (header.channels < 1 || header.channels > 2) {
        header.problem = Problem::Channels;
    } else if (header.sampleRate < kMinRate || header.sampleRate > kMaxRate) {
        header.problem = Problem::SampleRate;
    } else if (header.blockAlign == 0 ||
               ((header.formatTag == kPcm || header.formatTag == kFloat) &&
                header.blockAlign != header.channels * ((header.bitsPerSample + 7) / 8))) {
        header.problem = Problem::FrameSize;
    } else if (!haveData) {
        header.problem = Problem::NoDataChunk;
    } else if (header.dataOffset + header.dataSize > header.fileSize) {
        header.problem = Problem::DataOutsideFile;
    } else {
        header.problem = Problem::None;
    }
    return header;
}

bool WavHeader::IsPcm16() const {
    return problem == Problem::None && formatTag == kPcm && bitsPerSample == 16;
}

qint64 WavHeader::Frames() const {
    return blockAlign == 0 ? 0 : dataSize / blockAlign;
}

QString WavHeader::Reason() const {
    switch (problem) {
        case Problem::None:
            return QString();
        case Problem::NotRiffWave:
            return QStringLiteral("not a RIFF WAVE file");
        case Problem::NoFormatChunk:
            return QStringLiteral("no whole format chunk");
        case Problem::FormatChunkSize:
            return QStringLiteral("a format chunk of %1 bytes").arg(formatSize);
        case Problem::NoDataChunk:
            return QStringLiteral("no data chunk");
        case Problem::DataOutsideFile:
            return QStringLiteral("%1 bytes of sound data at byte %2 of a file of %3 bytes")
                .arg(dataSize)
                .arg(dataOffset)
                .arg(fileSize);
        case Problem::Channels:
            return QStringLiteral("%1 channels").arg(channels);
        case Problem::SampleRate:
            return QStringLiteral("%1 samples a second").arg(sampleRate);
        case Problem::FrameSize:
            return QStringLiteral("%1 bytes a frame for %2 channels of %3 bits")
                .arg(blockAlign)
                .arg(channels)
                .arg(bitsPerSample);
    }
    return QString();
}
