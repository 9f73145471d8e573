#include "maker/QtSoundDecoder.h"

#include "maker/SoundShaper.h"
#include "platform/Failure.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QEventLoop>
#include <QFileInfo>
#include <QUrl>

SoundDecoder::Pcm QtSoundDecoder::Decode(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        throw Failure(
            QStringLiteral("Ljudet \"%1\" kunde inte läsas (filen finns inte).").arg(path));
    }
    QAudioDecoder decoder;
    // A whole format, so that GStreamer converts to it: given none, it hands the
    // decoder's own layout through, and refuses the planar samples of the MP3 and
    // AAC decoders of gstreamer1.0-libav ("Internal data stream error"). One
    // channel at the rate of a game's sounds, as they are made of it.
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Float);
    format.setChannelCount(1);
    format.setSampleRate(SoundShaper::kRate);
    decoder.setAudioFormat(format);
    decoder.setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    Pcm pcm;
    QString problem;
    QEventLoop loop;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer buffer = decoder.read();
        const QAudioFormat got = buffer.format();
        pcm.channels = got.channelCount();
        pcm.rate = got.sampleRate();
        const int count = buffer.sampleCount();
        pcm.samples.reserve(pcm.samples.size() + count);
        for (int i = 0; i < count; ++i) {
            pcm.samples.push_back(
                got.normalizedSampleValue(buffer.constData<char>() + i * got.bytesPerSample()));
        }
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, [&] {
        problem = decoder.errorString();
        loop.quit();
    });
    decoder.start();
    loop.exec();
    if (problem.isEmpty() && pcm.samples.empty()) {
        problem = QStringLiteral("inget ljud i filen");
    }
    if (!problem.isEmpty()) {
        throw Failure(QStringLiteral("Ljudet \"%1\" kunde inte läsas (%2).").arg(path, problem));
    }
    return pcm;
}
