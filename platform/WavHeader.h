#pragma once

#include <QString>
#include <QtGlobal>

class QIODevice;

// What the header of a WAV file says, read without trusting it: a file copied in
// by a user may be cut short or damaged anywhere. Reading looks only at the RIFF
// header and the chunk headers, never at the sound data, so it costs the same for
// any length of file.
//
// A file is refused (Problem other than None) unless it is a RIFF WAVE file with a
// format chunk of 16 to 64 bytes, 1 or 2 channels, 8,000 to 192,000 samples a
// second, frames whose size matches the channels and bits for PCM and floating
// point, and a data chunk that lies inside the file. A file that passes may still
// use an encoding only a decoder can play; IsPcm16 tells the plain 16-bit PCM
// that needs none.
class WavHeader {
public:
    enum class Problem {
        None,
        NotRiffWave,      // no "RIFF" ... "WAVE" at the start
        NoFormatChunk,    // the chunks end before a whole format chunk
        FormatChunkSize,  // a format chunk of fewer than 16 or more than 64 bytes
        NoDataChunk,      // the chunks end before a data chunk
        DataOutsideFile,  // the data chunk runs past the end of the file
        Channels,         // not 1 or 2 channels
        SampleRate,       // fewer than 8,000 or more than 192,000 samples a second
        FrameSize,        // bytes per frame that do not match the channels and bits
    };

    // The encodings named in the format chunk (a WAVE_FORMAT_EXTENSIBLE chunk gives
    // the one of its sub-format).
    static constexpr quint16 kPcm = 1;
    static constexpr quint16 kFloat = 3;
    static constexpr quint16 kExtensible = 0xFFFE;

    // Reads the header of the file open in `file` (any position; it is left
    // anywhere) of `file.size()` bytes.
    static WavHeader Read(QIODevice& file);

    Problem problem = Problem::NotRiffWave;
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    quint16 blockAlign = 0;  // bytes per frame, as the format chunk gives it
    quint32 formatSize = 0;  // bytes of the format chunk
    qint64 dataOffset = 0;   // where the sound data begins
    qint64 dataSize = 0;     // bytes of sound data, as the data chunk gives it
    qint64 fileSize = 0;

    bool IsPcm16() const;
    // Whole frames of sound data.
    qint64 Frames() const;
    // Why the file was refused, in words; empty when it was not.
    QString Reason() const;
};
