#include "maker/SoundShaper.h"

#include "platform/Failure.h"

#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kWavHeader = 44;

// The decoded samples as one channel: each frame's channels mixed, read in place.
class Mono {
public:
    Mono(const std::vector<float>& samples, int channels)
        : samples_(samples.data()), channels_(channels), frames_(samples.size() / channels) {}

    size_t Frames() const { return frames_; }
    float operator[](size_t frame) const {
        if (channels_ == 1) {
            return samples_[frame];
        }
        const float* at = samples_ + frame * channels_;
        float sum = 0;
        for (int c = 0; c < channels_; ++c) {
            sum += at[c];
        }
        return sum / channels_;
    }

private:
    const float* samples_;
    int channels_;
    size_t frames_;
};

// Shapes `samples` into the `count` samples that `room(count)` gives room for, in
// one pass over them for each step: find the voice, find its peak, write it.
template <typename Room>
void ShapeInto(const std::vector<float>& samples, int channels, int rate, Room room) {
    if (channels < 1 || rate < 1) {
        throw Failure(QStringLiteral("Ljudet har ett okänt format."));
    }
    const Mono mono(samples, channels);
    const auto loud = [&mono](size_t frame) {
        return std::abs(mono[frame]) >= SoundShaper::kSilence;
    };
    size_t first = 0;
    while (first < mono.Frames() && !loud(first)) {
        ++first;
    }
    if (first == mono.Frames()) {
        throw Failure(QStringLiteral("Ljudet är tyst."));
    }
    size_t end = mono.Frames();
    while (!loud(end - 1)) {
        --end;
    }
    const size_t length = end - first;

    // Linear interpolation between the source's samples; at the game's rate, the
    // samples themselves.
    const double step = static_cast<double>(rate) / SoundShaper::kRate;
    const size_t count = rate == SoundShaper::kRate
                             ? length
                             : std::max<size_t>(1, static_cast<size_t>((length - 1) / step) + 1);
    const auto at = [&](size_t i) {
        if (rate == SoundShaper::kRate) {
            return mono[first + i];
        }
        const double where = i * step;
        const size_t left = std::min(static_cast<size_t>(where), length - 1);
        const size_t right = std::min(left + 1, length - 1);
        const float part = static_cast<float>(where - left);
        const float a = mono[first + left];
        return a + (mono[first + right] - a) * part;
    };
    float peak = 0;
    for (size_t i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(at(i)));
    }
    const float gain = SoundShaper::kPeak / peak;
    qint16* out = room(count);
    for (size_t i = 0; i < count; ++i) {
        out[i] = static_cast<qint16>(std::lround(std::clamp(at(i) * gain, -1.0f, 1.0f) * 32767));
    }
}

}  // namespace

std::vector<qint16> SoundShaper::Shape(const std::vector<float>& samples, int channels, int rate) {
    std::vector<qint16> shaped;
    ShapeInto(samples, channels, rate, [&shaped](size_t count) {
        shaped.resize(count);
        return shaped.data();
    });
    return shaped;
}

QByteArray SoundShaper::ToWav(const std::vector<float>& samples, int channels, int rate) {
    QByteArray wav;
    ShapeInto(samples, channels, rate, [&wav](size_t count) {
        wav.resize(kWavHeader + static_cast<qsizetype>(count) * 2);
        // The samples go straight into the file's data, which is little-endian as
        // this machine's memory is (turned below where it is not).
        return reinterpret_cast<qint16*>(wav.data() + kWavHeader);
    });
    const quint32 dataSize = static_cast<quint32>(wav.size() - kWavHeader);
    char* at = wav.data();
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        auto* data = reinterpret_cast<qint16*>(at + kWavHeader);
        for (quint32 i = 0; i < dataSize / 2; ++i) {
            data[i] = qToLittleEndian(data[i]);
        }
    }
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
    return wav;
}
