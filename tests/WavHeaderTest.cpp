#include "WavFixture.h"
#include "platform/WavHeader.h"

#include <gtest/gtest.h>
#include <QBuffer>

namespace {

using Problem = WavHeader::Problem;

WavHeader ReadBytes(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return WavHeader::Read(buffer);
}

}  // namespace

TEST(WavHeader, ReadsTheFormatAndFindsTheDataOfGoodFiles) {
    using Format = WavFixture::Format;
    // A list chunk of odd length, padded, before the format chunk.
    QByteArray padded = WavFixture::Make(Format());
    padded.insert(12, QByteArray("LIST\x05\x00\x00\x00INFOx\x00", 14));
    const struct {
        const char* name;
        QByteArray bytes;
        quint16 tag, channels;
        quint32 rate;
        quint16 bits;
        qint64 dataOffset, frames;
        bool pcm16;
    } cases[] = {
        {"mono", WavFixture::Make(Format()), 1, 1, 22050, 16, 44, 2205, true},
        {"list chunk first", WavFixture::Make({.frames = 10, .listChunk = true}), 1, 1, 22050, 16,
         56, 10, true},
        {"odd list chunk", padded, 1, 1, 22050, 16, 58, 2205, true},
        {"stereo 48 kHz", WavFixture::Make({.channels = 2, .sampleRate = 48000}), 1, 2, 48000, 16,
         44, 2205, true},
        {"extensible", WavFixture::MakeExtensible({.channels = 2}), 1, 2, 22050, 16, 68, 2205,
         true},
        {"8000 Hz", WavFixture::Make({.sampleRate = 8000}), 1, 1, 8000, 16, 44, 2205, true},
        {"192000 Hz", WavFixture::Make({.sampleRate = 192000}), 1, 1, 192000, 16, 44, 2205, true},
        {"8 bits", WavFixture::Make({.bitsPerSample = 8}), 1, 1, 22050, 8, 44, 2205, false},
        {"24 bits", WavFixture::Make({.bitsPerSample = 24}), 1, 1, 22050, 24, 44, 2205, false},
        {"float", WavFixture::Make({.formatTag = WavHeader::kFloat, .bitsPerSample = 32}), 3, 1,
         22050, 32, 44, 2205, false},
        {"extensible float",
         WavFixture::MakeExtensible({.formatTag = WavHeader::kFloat, .bitsPerSample = 32}), 3, 1,
         22050, 32, 68, 2205, false},
        {"an encoding of its own", WavFixture::Make({.formatTag = 0x7777}), 0x7777, 1, 22050, 16,
         44, 2205, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WavHeader header = ReadBytes(c.bytes);
        EXPECT_EQ(header.problem, Problem::None) << header.Reason().toStdString();
        EXPECT_TRUE(header.Reason().isEmpty());
        EXPECT_EQ(header.formatTag, c.tag);
        EXPECT_EQ(header.channels, c.channels);
        EXPECT_EQ(header.sampleRate, c.rate);
        EXPECT_EQ(header.bitsPerSample, c.bits);
        EXPECT_EQ(header.dataOffset, c.dataOffset);
        EXPECT_EQ(header.Frames(), c.frames);
        EXPECT_EQ(header.fileSize, c.bytes.size());
        EXPECT_EQ(header.IsPcm16(), c.pcm16);
    }
}

TEST(WavHeader, DataThatEndsInsideAFrameKeepsItsWholeFrames) {
    QByteArray bytes = WavFixture::Make({.channels = 2});
    WavFixture::Put32(bytes, WavFixture::kDataSizeAt, 7);
    const WavHeader header = ReadBytes(bytes);
    EXPECT_EQ(header.problem, Problem::None);
    EXPECT_EQ(header.dataSize, 7);
    EXPECT_EQ(header.Frames(), 1);
}

TEST(WavHeader, RefusesEveryDamagedFileAndSaysWhy) {
    for (const WavFixture::Damage& damage : WavFixture::Damaged()) {
        SCOPED_TRACE(damage.name.toStdString());
        const WavHeader header = ReadBytes(damage.bytes);
        EXPECT_EQ(header.problem, damage.problem) << header.Reason().toStdString();
        EXPECT_EQ(header.Reason().isEmpty(), damage.problem == Problem::None);
        EXPECT_FALSE(damage.problem != Problem::None && header.IsPcm16());
    }
}

TEST(WavHeader, ReasonsNameTheFieldsThatAreWrong) {
    const QByteArray good = WavFixture::Make({});
    QByteArray slow = good;
    WavFixture::Put32(slow, WavFixture::kRateAt, 8);
    QByteArray wide = good;
    WavFixture::Put16(wide, WavFixture::kChannelsAt, 8);
    QByteArray fmt = good;
    WavFixture::Put32(fmt, WavFixture::kFormatSizeAt, 0x10000);
    const struct {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {good.left(2227), "4410 bytes of sound data at byte 44 of a file of 2227 bytes"},
        {slow, "8 samples a second"},
        {wide, "8 channels"},
        {fmt, "a format chunk of 65536 bytes"},
        {"RIFF", "not a RIFF WAVE file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadBytes(c.bytes).Reason().toStdString(), c.reason);
    }
}
