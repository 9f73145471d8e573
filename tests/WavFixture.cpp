#include "WavFixture.h"

#include <QtEndian>

namespace {

void Append16(QByteArray& bytes, quint16 value) {
    bytes.append(2, '\0');
    WavFixture::Put16(bytes, static_cast<int>(bytes.size() - 2), value);
}

void Append32(QByteArray& bytes, quint32 value) {
    bytes.append(4, '\0');
    WavFixture::Put32(bytes, static_cast<int>(bytes.size() - 4), value);
}

QByteArray MakeWith(const WavFixture::Format& format, bool extensible) {
    const quint16 blockAlign = format.channels * ((format.bitsPerSample + 7) / 8);
    const QByteArray samples(format.frames * blockAlign, format.bitsPerSample == 8 ? '\x80' : '\0');
    QByteArray chunks;
    if (format.listChunk) {
        chunks.append("LIST");
        Append32(chunks, 4);
        chunks.append("INFO");
    }
    chunks.append("fmt ");
    Append32(chunks, extensible ? 40 : 16);
    Append16(chunks, extensible ? WavHeader::kExtensible : format.formatTag);
    Append16(chunks, format.channels);
    Append32(chunks, format.sampleRate);
    Append32(chunks, format.sampleRate * blockAlign);
    Append16(chunks, blockAlign);
    Append16(chunks, format.bitsPerSample);
    if (extensible) {
        Append16(chunks, 22);
        Append16(chunks, format.bitsPerSample);
        Append32(chunks, format.channels == 2 ? 3 : 4);  // front left and right, or centre
        Append16(chunks, format.formatTag);
        // The rest of the sub-format's GUID, the same for every encoding.
        chunks.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
    }
    chunks.append("data");
    Append32(chunks, static_cast<quint32>(samples.size()));
    chunks.append(samples);

    QByteArray wav("RIFF");
    Append32(wav, static_cast<quint32>(4 + chunks.size()));
    wav.append("WAVE");
    return wav + chunks;
}

}  // namespace

void WavFixture::Put16(QByteArray& bytes, int at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}

void WavFixture::Put32(QByteArray& bytes, int at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

QByteArray WavFixture::Make(const Format& format) {
    return MakeWith(format, false);
}

QByteArray WavFixture::MakeExtensible(const Format& format) {
    return MakeWith(format, true);
}

std::vector<WavFixture::Damage> WavFixture::Damaged() {
    using Problem = WavHeader::Problem;
    const QByteArray good = Make(Format());
    std::vector<Damage> damaged;
    auto patched = [&](const QString& name, int at, quint32 value, int width, Problem problem) {
        QByteArray bytes = good;
        if (width == 2) {
            Put16(bytes, at, static_cast<quint16>(value));
        } else {
            Put32(bytes, at, value);
        }
        damaged.push_back({name, bytes, problem});
    };

    const struct {
        qsizetype length;
        Problem problem;
    } cuts[] = {
        {0, Problem::NotRiffWave},
        {4, Problem::NotRiffWave},
        {11, Problem::NotRiffWave},
        {12, Problem::NoFormatChunk},
        {20, Problem::NoFormatChunk},
        {35, Problem::NoFormatChunk},
        {36, Problem::NoDataChunk},
        {43, Problem::NoDataChunk},
        {kHeaderSize, Problem::DataOutsideFile},
        {kHeaderSize + 1, Problem::DataOutsideFile},
        {good.size() / 2, Problem::DataOutsideFile},
        {good.size() - 1, Problem::DataOutsideFile},
    };
    for (const auto& cut : cuts) {
        damaged.push_back({QStringLiteral("cut to %1 bytes").arg(cut.length), good.left(cut.length),
                           cut.problem});
    }

    QByteArray riffx = good;
    riffx.replace(0, 4, "RIFX");
    damaged.push_back({QStringLiteral("RIFX"), riffx, Problem::NotRiffWave});
    QByteArray avi = good;
    avi.replace(8, 4, "AVI ");
    damaged.push_back({QStringLiteral("AVI"), avi, Problem::NotRiffWave});

    // Data sizes: whole frames or not, the data inside the file or past its end.
    const qint64 dataSize = good.size() - kHeaderSize;
    for (quint32 size : {0u, 1u, 3u, 7u, 15u}) {
        patched(QStringLiteral("data size %1").arg(size), kDataSizeAt, size, 4, Problem::None);
    }
    for (quint32 size : {static_cast<quint32>(dataSize + 1), 0xFFFEu, 0xFFFFu, 0x10000u,
                         0x7FFFFFFFu, 0xFFFFFFFFu}) {
        patched(QStringLiteral("data size %1").arg(size), kDataSizeAt, size, 4,
                Problem::DataOutsideFile);
    }

    // Format chunk sizes, and each bit of the good size (16) flipped. A size that
    // passes but is wrong leads the walk into the silence, where it finds no data.
    for (quint32 size : {0u, 8u, 15u, 65u, 0x10000u}) {
        patched(QStringLiteral("format size %1").arg(size), kFormatSizeAt, size, 4,
                Problem::FormatChunkSize);
    }
    for (int bit = 0; bit < 32; ++bit) {
        const quint32 size = 16u ^ (1u << bit);
        patched(QStringLiteral("format size bit %1 flipped").arg(bit), kFormatSizeAt, size, 4,
                size >= 16 && size <= 64 ? Problem::NoDataChunk : Problem::FormatChunkSize);
    }

    for (quint32 channels : {0u, 2u, 3u, 8u, 0xFFFFu}) {
        patched(QStringLiteral("%1 channels").arg(channels), kChannelsAt, channels, 2,
                channels == 2 ? Problem::FrameSize : Problem::Channels);
    }
    for (quint32 rate : {0u, 1u, 8u, 32u, 7999u, 192001u, 0xFFFFFFFFu}) {
        patched(QStringLiteral("%1 Hz").arg(rate), kRateAt, rate, 4, Problem::SampleRate);
    }
    for (quint32 blockAlign : {0u, 1u, 4u}) {
        patched(QStringLiteral("%1 bytes a frame").arg(blockAlign), kBlockAlignAt, blockAlign, 2,
                Problem::FrameSize);
    }
    return damaged;
}
