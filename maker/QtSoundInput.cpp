#include "maker/QtSoundInput.h"

#include "platform/Failure.h"
#include "platform/MediaThread.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QEventLoop>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <optional>

namespace {

const QString kNoMicrophone =
    QStringLiteral("Ingen mikrofon hittades. Anslut en mikrofon för att spela in.");
const QString kNoAnswer = QStringLiteral("Ljudsystemet svarar inte, så det går inte att spela in.");
const QString kCannotOpen = QStringLiteral("Mikrofonen kunde inte öppnas för inspelning.");

// Runs `work` on the media thread and waits for what it returns while the window
// goes on drawing (the user's input waits), at most QtSoundInput::kAnswerTimeoutMs.
// No answer when the media thread is held or the time runs out.
std::optional<QString> Ask(std::function<QString()> work) {
    if (MediaThread::Held(QtSoundInput::kAnswerTimeoutMs)) {
        return std::nullopt;  // it will not answer this either
    }
    struct Waiting {
        std::optional<QString> answer;
        QEventLoop* loop = nullptr;
    };
    auto waiting = std::make_shared<Waiting>();
    MediaThread::Post([waiting, work = std::move(work)] {
        MediaThread::PostHome([waiting, answer = work()] {
            waiting->answer = answer;
            if (waiting->loop != nullptr) {
                waiting->loop->quit();
            }
        });
    });
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    timeout.setTimerType(Qt::PreciseTimer);  // never early: a held thread is told by then
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(QtSoundInput::kAnswerTimeoutMs);
    waiting->loop = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    waiting->loop = nullptr;
    return waiting->answer;
}

// Where the audio source writes the samples it records, on the media thread.
class Collector : public QIODevice {
public:
    Collector(std::function<void(const char*, qint64)> take, QObject* parent)
        : QIODevice(parent), take_(std::move(take)) {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        take_(data, length);
        return length;
    }

private:
    std::function<void(const char*, qint64)> take_;
};

}  // namespace

// One recording. The source belongs to the media thread; the samples and the
// level are handed over under the lock.
struct QtSoundInput::Recording {
    std::mutex lock;
    std::vector<float> samples;
    float peak = 0;
    bool taking = true;  // until Stop has taken the samples
    int channels = 0;
    int rate = 0;

    // Media thread.
    QPointer<QAudioSource> source;
    QAudioFormat format;
    QByteArray part;  // the bytes of a sample not yet whole

    // Starts the source; why it could not, or nothing.
    QString Open();
    void Take(const char* data, qint64 length);
    void Close();
};

QString QtSoundInput::Recording::Open() {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        return kNoMicrophone;
    }
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        format = device.preferredFormat();
    }
    source = new QAudioSource(device, format, MediaThread::Context());
    auto* collector =
        new Collector([this](const char* data, qint64 length) { Take(data, length); }, source);
    collector->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    source->start(collector);
    if (source->error() != QAudio::NoError || source->state() == QAudio::StoppedState ||
        format.bytesPerSample() <= 0) {
        Close();
        return kCannotOpen;
    }
    std::lock_guard<std::mutex> guard(lock);
    channels = format.channelCount();
    rate = format.sampleRate();
    return QString();
}

void QtSoundInput::Recording::Take(const char* data, qint64 length) {
    part.append(data, length);
    const int bytes = format.bytesPerSample();
    const qsizetype count = part.size() / bytes;
    std::vector<float> got(count);
    float loudest = 0;
    for (qsizetype i = 0; i < count; ++i) {
        got[i] = format.normalizedSampleValue(part.constData() + i * bytes);
        loudest = std::max(loudest, std::abs(got[i]));
    }
    part.remove(0, count * bytes);
    std::lock_guard<std::mutex> guard(lock);
    if (taking) {
        samples.insert(samples.end(), got.begin(), got.end());
        peak = std::max(peak, loudest);
    }
}

void QtSoundInput::Recording::Close() {
    // A stopped source is deleted at once: stopping takes its callbacks back from
    // the sound server, so no late answer reaches it (unlike an output that was
    // asked to drain, see SoundPlayer).
    if (source != nullptr) {
        source->stop();
        delete source.data();
    }
}

QtSoundInput::QtSoundInput() = default;

QtSoundInput::~QtSoundInput() {
    Stop();
}

QString QtSoundInput::Missing() const {
    const std::optional<QString> answer =
        Ask([] { return QMediaDevices::defaultAudioInput().isNull() ? kNoMicrophone : QString(); });
    return answer.value_or(kNoAnswer);
}

void QtSoundInput::Start() {
    Stop();
    auto recording = std::make_shared<Recording>();
    // Opening a source waits for the sound server, and for ever when the
    // microphone is gone by then: the answer is waited for here, never longer than
    // kAnswerTimeoutMs.
    const std::optional<QString> problem = Ask([recording] { return recording->Open(); });
    if (!problem || !problem->isEmpty()) {
        // A source that starts after all is stopped as soon as it has.
        MediaThread::Post([recording] { recording->Close(); });
        throw Failure(problem.value_or(kNoAnswer));
    }
    recording_ = recording;
}

float QtSoundInput::TakeLevel() {
    if (!recording_) {
        return 0;
    }
    std::lock_guard<std::mutex> guard(recording_->lock);
    return std::exchange(recording_->peak, 0.0f);
}

SoundDecoder::Pcm QtSoundInput::Stop() {
    SoundDecoder::Pcm pcm;
    if (const std::shared_ptr<Recording> recording = std::exchange(recording_, nullptr)) {
        {
            std::lock_guard<std::mutex> guard(recording->lock);
            recording->taking = false;
            pcm.samples = std::move(recording->samples);
            pcm.channels = recording->channels;
            pcm.rate = recording->rate;
        }
        MediaThread::Post([recording] { recording->Close(); });
    }
    return pcm;
}
