#include "maker/QtSoundDecoder.h"

#include "maker/SoundShaper.h"
#include "maker/SoundTooLong.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QEventLoop>
#include <QFileInfo>
#include <QUrl>

#include <cstring>
#include <optional>

namespace {

Failure Unreadable(const QString& path, const QString& why) {
    return Failure(QStringLiteral("Ljudet \"%1\" kunde inte läsas (%2).").arg(path, why));
}

// The most a length told by a file's headers reserves at once: a file may claim
// any length, and one beyond the limit is refused before it is reserved.
constexpr qint64 kMostReservedSeconds = 3 * 3600;

}  // namespace

SoundDecoder::Pcm QtSoundDecoder::Decode(const QString& path, const Watch& watch) {
    if (!FileSystem::IsFile(path)) {
        // A pipe or device would hold the decoder up, or never end.
        throw Unreadable(path, QFileInfo::exists(path) ? QStringLiteral("det är ingen vanlig fil")
                                                       : QStringLiteral("filen finns inte"));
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

    const qint64 longestMs = qint64(watch.longestSeconds) * 1000;
    Pcm pcm;
    QString problem;
    std::optional<SoundTooLong> tooLong;
    int told = -1;  // the thousandths last told
    QEventLoop loop;
    // Queued, for the decoder may report before the loop runs.
    const auto end = [&loop] {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    };
    const auto refuse = [&](double seconds) {
        tooLong.emplace(path, seconds, watch.longestSeconds);
        end();
    };
    // The length, from the headers: a sound too long is refused before it is
    // decoded, and one that is not gets its room at once.
    const auto takeLength = [&](qint64 ms) {
        if (ms <= 0 || tooLong) {
            return;
        }
        if (longestMs > 0 && ms > longestMs) {
            refuse(ms / 1000.0);
        } else if (ms <= kMostReservedSeconds * 1000) {
            pcm.samples.reserve(
                std::max<size_t>(pcm.samples.capacity(), ms * SoundShaper::kRate / 1000 + 4096));
        }
    };
    QObject::connect(&decoder, &QAudioDecoder::durationChanged, &loop, takeLength);
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer buffer = decoder.read();
        if (tooLong || watch.stop.stop_requested()) {
            return;
        }
        const QAudioFormat got = buffer.format();
        pcm.channels = got.channelCount();
        pcm.rate = got.sampleRate();
        const size_t count = buffer.sampleCount();
        const size_t at = pcm.samples.size();
        // resize() grows the buffer by doubling, so each sample is copied a bounded
        // number of times however long the sound is.
        pcm.samples.resize(at + count);
        if (got.sampleFormat() == QAudioFormat::Float) {
            std::memcpy(pcm.samples.data() + at, buffer.constData<float>(), count * sizeof(float));
        } else {
            const char* data = buffer.constData<char>();
            for (size_t i = 0; i < count; ++i) {
                pcm.samples[at + i] = got.normalizedSampleValue(data + i * got.bytesPerSample());
            }
        }
        const qint64 frames = pcm.channels > 0 ? qint64(pcm.samples.size()) / pcm.channels : 0;
        if (longestMs > 0 && pcm.rate > 0 && frames * 1000 > longestMs * pcm.rate) {
            // Longer than the headers said, or they said nothing.
            refuse(decoder.duration() > longestMs ? decoder.duration() / 1000.0 : 0);
            return;
        }
        const qint64 duration = decoder.duration();
        if (watch.progress && duration > 0 && pcm.rate > 0) {
            const qint64 decodedMs = frames * 1000 / pcm.rate;
            const int part = static_cast<int>(std::min<qint64>(1000, decodedMs * 1000 / duration));
            if (part != told) {
                told = part;
                watch.progress(part / 1000.0);
            }
        }
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, end);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, [&] {
        problem = decoder.errorString();
        end();
    });
    // Stopping from another thread ends the loop at once, between two buffers.
    const std::stop_callback wake(watch.stop, end);
    if (watch.stop.stop_requested()) {
        return {};
    }
    decoder.start();
    loop.exec();
    decoder.stop();
    if (watch.stop.stop_requested()) {
        return {};
    }
    if (tooLong) {
        throw *tooLong;
    }
    if (problem.isEmpty() && pcm.samples.empty()) {
        problem = QStringLiteral("inget ljud i filen");
    }
    if (!problem.isEmpty()) {
        throw Unreadable(path, problem);
    }
    return pcm;
}
