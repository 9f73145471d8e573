#include "ToneFixture.h"

#include "WavFixture.h"
#include "platform/WavHeader.h"

#include <QBuffer>
#include <QtEndian>

#include <cmath>
#include <numbers>

QByteArray ToneFixture::Wav(double hz, double seconds, double level, double silence) {
    const qint64 quiet = std::llround(silence * kRate);
    const qint64 frames = std::llround(seconds * kRate);
    QByteArray wav = WavFixture::Make({.sampleRate = kRate, .frames = quiet + frames});
    for (qint64 i = 0; i < frames; ++i) {
        const double x = level * std::sin(2 * std::numbers::pi * hz * double(i) / kRate);
        WavFixture::Put16(wav, static_cast<int>(WavFixture::kHeaderSize + 2 * (quiet + i)),
                          static_cast<quint16>(static_cast<qint16>(std::lround(x * 32767))));
    }
    return wav;
}

std::vector<qint16> ToneFixture::Samples(const QByteArray& wav) {
    QByteArray bytes = wav;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const WavHeader header = WavHeader::Read(buffer);
    std::vector<qint16> samples;
    if (header.problem != WavHeader::Problem::None || !header.IsPcm16() || header.channels != 1) {
        return samples;
    }
    for (qint64 i = 0; i < header.Frames(); ++i) {
        samples.push_back(qFromLittleEndian<qint16>(wav.constData() + header.dataOffset + 2 * i));
    }
    return samples;
}
