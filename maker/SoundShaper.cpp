#include "maker/SoundShaper.h"

#include "platform/Failure.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

std::vector<qint16> SoundShaper::Shape(const std::vector<float>& samples, int channels, int rate) {
    if (channels < 1 || rate < 1) {
        throw Failure(QStringLiteral("Ljudet har ett okänt format."));
    }
    const size_t frames = samples.size() / channels;
    std::vector<float> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            sum += samples[i * channels + c];
        }
        mono[i] = sum / channels;
    }
    const auto loud = [](float x) { return std::abs(x) >= kSilence; };
    const auto first = std::find_if(mono.begin(), mono.end(), loud);
    if (first == mono.end()) {
        throw Failure(QStringLiteral("Ljudet är tyst."));
    }
    const auto last = std::find_if(mono.rbegin(), mono.rend(), loud).base();
    const std::vector<float> voice(first, last);

    // Linear interpolation between the source's samples.
    const double step = static_cast<double>(rate) / kRate;
    const size_t count = std::max<size_t>(1, static_cast<size_t>((voice.size() - 1) / step) + 1);
    std::vector<float> resampled(count);
    float peak = 0;
    for (size_t i = 0; i < count; ++i) {
        const double at = i * step;
        const size_t left = std::min(static_cast<size_t>(at), voice.size() - 1);
        const size_t right = std::min(left + 1, voice.size() - 1);
        const float part = static_cast<float>(at - left);
        resampled[i] = voice[left] + (voice[right] - voice[left]) * part;
        peak = std::max(peak, std::abs(resampled[i]));
    }
    const float gain = kPeak / peak;
    std::vector<qint16> shaped(count);
    for (size_t i = 0; i < count; ++i) {
        shaped[i] =
            static_cast<qint16>(std::lround(std::clamp(resampled[i] * gain, -1.0f, 1.0f) * 32767));
    }
    return shaped;
}

QByteArray SoundShaper::ToWav(const std::vector<float>& samples, int channels, int rate) {
    const std::vector<qint16> shaped = Shape(samples, channels, rate);
    const quint32 dataSize = static_cast<quint32>(shaped.size() * 2);
    QByteArray wav(44 + dataSize, '\0');
    char* at = wav.data();
    const auto put16 = [&](int offset, quint16 v) { qToLittleEndian(v, at + offset); };
    const auto put32 = [&](int offset, quint32 v) { qToLittleEndian(v, at + offset); };
    memcpy(at, "RIFF", 4);
    put32(4, 36 + dataSize);
    memcpy(at + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 1);  // one channel
    put32(24, kRate);
    put32(28, kRate * 2);
    put16(32, 2);
    put16(34, 16);
    memcpy(at + 36, "data", 4);
    put32(40, dataSize);
    for (size_t i = 0; i < shaped.size(); ++i) {
        qToLittleEndian(shaped[i], at + 44 + i * 2);
    }
    return wav;
}
