#pragma once

#include <QByteArray>
#include <vector>

// Makes the sound of a picture from decoded sound of any format: one channel at
// 44,100 samples a second, the silence at both ends cut away so that the voice
// starts the instant the picture shows, and the loudest sample at -1 dBFS so that
// every sound of a game is equally loud. Written as a 16-bit PCM WAV file. Each
// step is one pass over the samples, read where they lie: a sound of 20 minutes
// costs twenty times one of a minute, and no copy of it.
class SoundShaper {
public:
    static constexpr int kRate = 44100;
    // Samples quieter than this (-40 dBFS) at either end count as silence.
    static constexpr float kSilence = 0.01f;
    // The loudest sample after shaping: -1 dBFS.
    static constexpr float kPeak = 0.891251f;

    // The shaped samples of `samples`, interleaved frames of `channels` channels
    // at `rate` samples a second, each in [-1, 1]. Throws Failure when nothing in
    // them is louder than silence.
    static std::vector<qint16> Shape(const std::vector<float>& samples, int channels, int rate);

    // The WAV file (16-bit PCM, one channel, 44,100 samples a second) of the
    // shaped samples.
    static QByteArray ToWav(const std::vector<float>& samples, int channels, int rate);
};
