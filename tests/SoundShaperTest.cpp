#include "ToneFixture.h"
#include "maker/SoundShaper.h"
#include "platform/Failure.h"
#include "platform/WavHeader.h"

#include <QBuffer>

#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace {

// `seconds` of silence, a tone of `hz` at `level` for `toneSeconds`, and silence
// again, interleaved in `channels` channels at `rate` (the last channel silent
// when there are two, as a one-sided microphone).
std::vector<float> Recording(int channels, int rate, double hz, float level, double seconds,
                             double toneSeconds) {
    std::vector<float> samples;
    const int quiet = static_cast<int>(seconds * rate);
    const int tone = static_cast<int>(toneSeconds * rate);
    for (int i = 0; i < quiet + tone + quiet; ++i) {
        const bool on = i >= quiet && i < quiet + tone;
        const float hiss = (i % 7 - 3) * 0.0005f;  // noise well under -40 dBFS
        const float x = on ? level * static_cast<float>(
                                         std::sin(2 * std::numbers::pi * hz * (i - quiet) / rate))
                           : hiss;
        samples.push_back(x);
        for (int c = 1; c < channels; ++c) {
            samples.push_back(on ? 0 : hiss);
        }
    }
    return samples;
}

TEST(SoundShaperTest, TrimsSilenceMixesResamplesAndBringsThePeakToMinusOneDb) {
    const struct {
        int channels;
        int rate;
        float level;
    } cases[] = {{1, 44100, 0.2f}, {2, 48000, 0.9f}, {1, 8000, 0.05f}, {2, 22050, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.rate << " Hz");
        const std::vector<qint16> shaped = SoundShaper::Shape(
            Recording(c.channels, c.rate, 440, c.level, 0.5, 1.0), c.channels, c.rate);
        // One second of tone is left: the silence and hiss at both ends are gone.
        EXPECT_NEAR(shaped.size(), 44100.0, 44100 * 0.002);
        const int peak =
            std::abs(*std::max_element(shaped.begin(), shaped.end(), [](qint16 a, qint16 b) {
                return std::abs(a) < std::abs(b);
            }));
        EXPECT_NEAR(peak, 32767 * 0.891251, 32767 * 0.005);
        EXPECT_NEAR(ToneFixture::Frequency(shaped, SoundShaper::kRate), 440.0, 440 * 0.01);
    }
}

TEST(SoundShaperTest, WritesAMono44kPcmWavAndRefusesSilence) {
    QByteArray wav = SoundShaper::ToWav(Recording(2, 48000, 300, 0.5f, 0.1, 0.25), 2, 48000);
    QBuffer buffer(&wav);
    buffer.open(QIODevice::ReadOnly);
    const WavHeader header = WavHeader::Read(buffer);
    EXPECT_EQ(header.problem, WavHeader::Problem::None);
    EXPECT_TRUE(header.IsPcm16());
    EXPECT_EQ(header.channels, 1);
    EXPECT_EQ(header.sampleRate, 44100u);
    EXPECT_EQ(header.dataOffset + header.dataSize, wav.size());
    EXPECT_NEAR(header.Frames(), 44100 * 0.25, 20);

    for (const std::vector<float>& silent :
         {std::vector<float>(), std::vector<float>(1000, 0.005f)}) {
        EXPECT_THROW(SoundShaper::Shape(silent, 1, 44100), Failure);
    }
}

}  // namespace
