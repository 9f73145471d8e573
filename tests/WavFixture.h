#pragma once

#include "platform/WavHeader.h"

#include <QByteArray>
#include <QString>
#include <vector>

// WAV files for the tests, written byte by byte so that any field can be wrong.
class WavFixture {
public:
    struct Format {
        quint16 formatTag = WavHeader::kPcm;
        quint16 channels = 1;
        quint32 sampleRate = 22050;
        quint16 bitsPerSample = 16;
        qint64 frames = 2205;    // a tenth of a second
        bool listChunk = false;  // an INFO list before the format, as some editors write
    };

    // A file of silence in `format`: RIFF header, format chunk of 16 bytes, data.
    static QByteArray Make(const Format& format);
    // The same as a WAVE_FORMAT_EXTENSIBLE file, its format chunk of 40 bytes.
    static QByteArray MakeExtensible(const Format& format);

    // A damaged copy of a good file and what reading its header finds.
    struct Damage {
        QString name;
        QByteArray bytes;
        WavHeader::Problem problem;
    };
    // The damage found in WAVs copied in by users: files cut at every part of the
    // header and inside the data, sizes, channels, rates and frame sizes out of
    // range, and every single flipped bit of the format chunk's size. The good
    // file is 16-bit mono silence; its header is 44 bytes.
    static std::vector<Damage> Damaged();

    // Offsets of the header fields of a file made by Make without a list chunk.
    static constexpr int kFormatSizeAt = 16;
    static constexpr int kChannelsAt = 22;
    static constexpr int kRateAt = 24;
    static constexpr int kBlockAlignAt = 32;
    static constexpr int kDataSizeAt = 40;
    static constexpr int kHeaderSize = 44;

    static void Put16(QByteArray& bytes, int at, quint16 value);
    static void Put32(QByteArray& bytes, int at, quint32 value);
};
