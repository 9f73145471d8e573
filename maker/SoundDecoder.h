#pragma once

#include <QString>
#include <functional>
#include <stop_token>
#include <vector>

// Decodes a sound file of any format that the media framework reads. The maker's
// logic reaches sound files only through it, so its tests give it decoded sound
// of their own.
class SoundDecoder {
public:
    // The longest sound the maker takes: a picture's sound is cut short at the next
    // advance, so a longer one is a whole recording chosen by mistake, and holding it
    // decoded would take hundreds of megabytes.
    static constexpr int kLongestSeconds = 10 * 60;

    // Decoded sound: interleaved frames of `channels` channels at `rate` samples
    // a second, each sample in [-1, 1].
    struct Pcm {
        std::vector<float> samples;
        int channels = 0;
        int rate = 0;
    };

    // What bounds a decoding and what it tells while it runs.
    struct Watch {
        // A sound that lasts longer is refused with SoundTooLong as soon as that is
        // known, from the file's headers or once that much is decoded; none when 0.
        int longestSeconds = kLongestSeconds;
        // Told now and then how much is decoded, from 0 to 1, on the decoding
        // thread; only while the file tells its length.
        std::function<void(double part)> progress;
        // Once asked, the decoding ends soon and gives no samples.
        std::stop_token stop;
    };

    virtual ~SoundDecoder() = default;

    // The sound of the file `path`. Throws Failure naming the file when it cannot
    // be decoded, SoundTooLong when it is longer than `watch` allows.
    virtual Pcm Decode(const QString& path, const Watch& watch) = 0;
};
