#include "platform/SoundPlayer.h"

#include "platform/FileSystem.h"
#include "platform/MediaFile.h"
#include "platform/MediaThread.h"
#include "platform/WavHeader.h"

#include <QAudioOutput>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>

#include <algorithm>
#include <mutex>

namespace {

// The most read from the file at a time; the output's own buffer is smaller.
constexpr qint64 kChunkBytes = 64 * 1024;

}  // namespace

const QString SoundPlayer::kAlertSound = QStringLiteral(":/assets/alert.wav");

// The state of the sound path. The window thread hands the latest request over
// through `requested`; everything else belongs to the media thread.
struct SoundPlayer::Output : std::enable_shared_from_this<SoundPlayer::Output> {
    SoundPlayer* owner = nullptr;  // window thread only

    std::mutex lock;
    QString requested;
    bool queued = false;  // a job to take `requested` is on its way

    QString source;      // what plays; empty when nothing does
    quint64 serial = 0;  // counts the sounds started, so that late reports can be told apart
    std::unique_ptr<QFile> file;
    qint64 left = 0;  // bytes still to hand to the output
    int frameBytes = 0;
    QByteArray chunk;
    QAudioSink* sink = nullptr;
    QIODevice* io = nullptr;
    QTimer* feed = nullptr;
    QMediaPlayer* media = nullptr;
    MediaFile mediaFile;

    void TakeRequest();
    void Start(const QString& path);
    void PlayDirect(std::unique_ptr<QFile> opened, const WavHeader& header);
    void PlayDecoded();
    void Feed();
    void FinishWhenDrained();
    void Finish();
    void Tell(std::function<void(SoundPlayer&)> tell);
};

void SoundPlayer::Output::TakeRequest() {
    QString path;
    {
        std::lock_guard<std::mutex> guard(lock);
        path = std::exchange(requested, QString());
        queued = false;
    }
    Start(path);
}

void SoundPlayer::Output::Start(const QString& path) {
    Finish();
    ++serial;
    auto opened = std::make_unique<QFile>();
    WavHeader header;
    if (FileSystem::OpenRegular(path, *opened).isEmpty()) {
        header = WavHeader::Read(*opened);
    }
    if (header.problem != WavHeader::Problem::None) {
        if (path != kAlertSound) {
            Start(kAlertSound);
        }
        return;
    }
    source = path;
    if (header.IsPcm16()) {
        PlayDirect(std::move(opened), header);
    } else {
        PlayDecoded();
    }
}

void SoundPlayer::Output::PlayDirect(std::unique_ptr<QFile> opened, const WavHeader& header) {
    file = std::move(opened);
    frameBytes = header.blockAlign;
    left = file->seek(header.dataOffset) ? header.Frames() * header.blockAlign : 0;
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(header.sampleRate));
    format.setChannelCount(header.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, MediaThread::Context());
    io = sink->start();
    Tell([path = source](SoundPlayer& player) { emit player.Started(path, Way::Direct); });
    if (io == nullptr || sink->error() != QAudio::NoError) {
        Finish();  // no output to play on
        return;
    }
    const qint64 bufferMs = sink->bufferSize() * 1000 / (format.sampleRate() * frameBytes);
    feed->setInterval(static_cast<int>(std::clamp<qint64>(bufferMs / 4, 5, 50)));
    Feed();
}

void SoundPlayer::Output::Feed() {
    if (sink == nullptr) {
        return;  // the sound ended before this turn came
    }
    while (left > 0) {
        const qint64 room = sink->bytesFree() / frameBytes * frameBytes;
        const qint64 want = std::min({room, left, kChunkBytes / frameBytes * frameBytes});
        if (want <= 0) {
            break;
        }
        chunk.resize(want);
        const qint64 got = file->read(chunk.data(), want) / frameBytes * frameBytes;
        const qint64 written = got > 0 ? io->write(chunk.constData(), got) : 0;
        if (got < want) {
            left = 0;  // the file has become shorter since its header was read
        } else if (written < got) {
            left -= std::max<qint64>(written, 0);
            file->seek(file->pos() - (got - std::max<qint64>(written, 0)));
            break;
        } else {
            left -= written;
        }
    }
    if (left == 0 && file) {
        // The output starts to play once its buffer is full: the sound is followed
        // by silence up to that, or one shorter than the buffer would never play.
        file.reset();
        const qint64 room = sink->bytesFree() / frameBytes * frameBytes;
        io->write(QByteArray(room, '\0'));
    } else {
        FinishWhenDrained();
    }
    if (sink != nullptr) {
        feed->start();  // to hand over more, or to see the output drained or failed
    }
}

void SoundPlayer::Output::FinishWhenDrained() {
    // Everything handed over has been played once the output's buffer is free.
    if (sink != nullptr && (sink->state() == QAudio::StoppedState ||
                            (left == 0 && (sink->state() == QAudio::IdleState ||
                                           sink->bytesFree() >= sink->bufferSize())))) {
        Finish();
    }
}

void SoundPlayer::Output::PlayDecoded() {
    // A new player for every sound: a player that has just rejected a file may
    // also reject the next one given to it.
    media = new QMediaPlayer(MediaThread::Context());
    media->setAudioOutput(new QAudioOutput(media));
    const quint64 sound = serial;
    auto ended = [self = shared_from_this(), sound](bool failed) {
        // Not from inside the player's own report: finishing deletes it.
        MediaThread::Post([self, sound, failed] {
            if (self->serial == sound) {
                self->Finish();
                if (failed) {
                    self->Start(kAlertSound);
                }
            }
        });
    };
    QObject::connect(media, &QMediaPlayer::errorOccurred, media, [ended] { ended(true); });
    QObject::connect(media, &QMediaPlayer::mediaStatusChanged, media,
                     [ended](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::InvalidMedia) {
                             ended(true);
                         } else if (status == QMediaPlayer::EndOfMedia) {
                             ended(false);
                         }
                     });
    if (!mediaFile.SetSource(*media, source).isEmpty()) {
        Finish();
        Start(kAlertSound);
        return;
    }
    Tell([path = source](SoundPlayer& player) { emit player.Started(path, Way::Decoded); });
    media->play();
}

void SoundPlayer::Output::Finish() {
    // The state is cleared first: deleting an output or a player runs events of
    // this thread inside it.
    QAudioSink* oldSink = std::exchange(sink, nullptr);
    io = nullptr;
    std::unique_ptr<QFile> oldFile = std::move(file);
    left = 0;
    QMediaPlayer* oldMedia = std::exchange(media, nullptr);
    MediaFile oldMediaFile = std::move(mediaFile);
    if (feed != nullptr) {
        feed->stop();
    }
    if (!source.isEmpty()) {
        Tell([path = std::exchange(source, QString())](SoundPlayer& player) {
            emit player.Stopped(path);
        });
    }
    if (oldSink != nullptr) {
        oldSink->stop();
        delete oldSink;
    }
    delete oldMedia;  // before the file it reads
}

void SoundPlayer::Output::Tell(std::function<void(SoundPlayer&)> tell) {
    MediaThread::PostHome([self = shared_from_this(), tell = std::move(tell)] {
        if (self->owner != nullptr) {
            tell(*self->owner);
        }
    });
}

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent), output_(std::make_shared<Output>()) {
    output_->owner = this;
    // Connects to the sound server ahead of the first sound.
    MediaThread::Post([output = output_] {
        output->feed = new QTimer(MediaThread::Context());
        output->feed->setTimerType(Qt::PreciseTimer);
        QObject::connect(output->feed, &QTimer::timeout, output->feed, [output = output.get()] {
            MediaThread::Post([output = output->shared_from_this()] { output->Feed(); });
        });
        QMediaDevices::defaultAudioOutput();
    });
}

SoundPlayer::~SoundPlayer() {
    output_->owner = nullptr;
    MediaThread::Post([output = output_] {
        output->Finish();
        delete output->feed;
        output->feed = nullptr;
    });
}

void SoundPlayer::Play(const QString& fileName) {
    const QString path = FileSystem::AbsolutePath(FileSystem::ResolvePath(fileName));
    {
        std::lock_guard<std::mutex> guard(output_->lock);
        output_->requested = path;
        if (std::exchange(output_->queued, true)) {
            return;
        }
    }
    MediaThread::Post([output = output_] { output->TakeRequest(); });
}
