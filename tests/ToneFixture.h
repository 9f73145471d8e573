#pragma once

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <vector>

// Sine tones for the sound tests: written as WAV files, and measured again in
// sound that went through the program.
class ToneFixture {
public:
    static constexpr int kRate = 44100;

    // A 16-bit mono WAV file at kRate of a sine of `hz` at `level` (0 to 1) for
    // `seconds`, after `silence` seconds of silence.
    static QByteArray Wav(double hz, double seconds, double level, double silence = 0);

    // The samples of a 16-bit mono WAV file; none when its header is refused or it
    // is not one.
    static std::vector<qint16> Samples(const QByteArray& wav);

    // The frequency of the tone in mono `samples` at `rate`: the upward zero
    // crossings counted over the time from the first to the last, each found
    // between its two samples. Only where the sound is louder than a tenth of its
    // peak, so that the hiss of an encoder around the tone does not count.
    template <typename Sample>
    static double Frequency(const std::vector<Sample>& samples, int rate) {
        double peak = 0;
        for (const Sample sample : samples) {
            peak = std::max(peak, std::abs(double(sample)));
        }
        size_t from = 0;
        size_t to = samples.size();
        while (from < to && std::abs(double(samples[from])) < peak / 10) {
            ++from;
        }
        while (to > from && std::abs(double(samples[to - 1])) < peak / 10) {
            --to;
        }
        double first = -1;
        double last = -1;
        int crossings = 0;
        for (size_t i = from + 1; i < to; ++i) {
            const double before = samples[i - 1];
            const double after = samples[i];
            if (before < 0 && after >= 0) {
                last = double(i - 1) + before / (before - after);
                first = crossings++ == 0 ? last : first;
            }
        }
        return crossings < 2 ? 0 : (crossings - 1) * double(rate) / (last - first);
    }
};
