#pragma once

#include <QString>
#include <vector>

// Decodes a sound file of any format that the media framework reads. The maker's
// logic reaches sound files only through it, so its tests give it decoded sound
// of their own.
class SoundDecoder {
public:
    // Decoded sound: interleaved frames of `channels` channels at `rate` samples
    // a second, each sample in [-1, 1].
    struct Pcm {
        std::vector<float> samples;
        int channels = 0;
        int rate = 0;
    };

    virtual ~SoundDecoder() = default;

    // The sound of the file `path`. Throws Failure naming the file when it cannot
    // be decoded.
    virtual Pcm Decode(const QString& path) = 0;
};
