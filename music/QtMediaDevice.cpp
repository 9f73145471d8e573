#include "music/QtMediaDevice.h"

#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/MediaFile.h"
#include "platform/MediaThread.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>

namespace {

QtMediaDevice::Mode ModeOf(QMediaPlayer::PlaybackState state) {
    switch (state) {
        case QMediaPlayer::PlayingState:
            return QtMediaDevice::Mode::Playing;
        case QMediaPlayer::PausedState:
            return QtMediaDevice::Mode::Paused;
        default:
            return QtMediaDevice::Mode::Stopped;
    }
}

}  // namespace

// One opened file. The player and its file belong to the media thread; what the
// window thread knows of them comes over in reports.
struct QtMediaDevice::Session : std::enable_shared_from_this<QtMediaDevice::Session> {
    enum class Opening { Waiting, Opened, Failed };

    // Window thread.
    Opening opening = Opening::Waiting;
    QString error;
    QEventLoop* waiting = nullptr;  // Open's wait for the answer
    Mode mode = Mode::Stopped;
    qint64 position = 0;
    int sent = 0;  // commands handed over

    // Media thread.
    QMediaPlayer* player = nullptr;
    MediaFile file;
    int done = 0;  // commands carried out

    void Load(const QString& path);
    void Unload();
    void Command(std::function<void(QMediaPlayer&)> command);
    void TellOpening(bool opened, const QString& reason);
    void TellState();
};

void QtMediaDevice::Session::Load(const QString& path) {
    player = new QMediaPlayer(MediaThread::Context());
    player->setAudioOutput(new QAudioOutput(player));
    auto self = shared_from_this();
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                     [self](QMediaPlayer::MediaStatus status) {
                         if (self->player == nullptr) {
                             return;  // reported while it is deleted
                         }
                         if (status == QMediaPlayer::LoadedMedia) {
                             self->TellOpening(true, QString());
                         } else if (status == QMediaPlayer::InvalidMedia) {
                             self->TellOpening(false, self->player->errorString());
                         }
                     });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, [self] {
        if (self->player != nullptr) {
            self->TellOpening(false, self->player->errorString());
        }
    });
    QObject::connect(player, &QMediaPlayer::playbackStateChanged, player,
                     [self] { self->TellState(); });
    QObject::connect(player, &QMediaPlayer::positionChanged, player, [self] { self->TellState(); });
    if (const QString reason = file.SetSource(*player, path); !reason.isEmpty()) {
        TellOpening(false, reason);
    }
}

void QtMediaDevice::Session::Unload() {
    // Deleting the player runs events of this thread inside it.
    delete std::exchange(player, nullptr);
    file = MediaFile();
}

void QtMediaDevice::Session::Command(std::function<void(QMediaPlayer&)> command) {
    ++sent;
    MediaThread::Post([self = shared_from_this(), command = std::move(command)] {
        ++self->done;
        if (self->player != nullptr) {
            command(*self->player);
            self->TellState();
        }
    });
}

void QtMediaDevice::Session::TellOpening(bool opened, const QString& reason) {
    MediaThread::PostHome([self = shared_from_this(), opened, reason] {
        // The first answer counts: an error after the start is not reported.
        if (self->opening != Opening::Waiting) {
            return;
        }
        self->opening = opened ? Opening::Opened : Opening::Failed;
        self->error = reason;
        if (self->waiting != nullptr) {
            self->waiting->quit();
        }
    });
}

void QtMediaDevice::Session::TellState() {
    if (player == nullptr) {
        return;  // reported while it is deleted
    }
    // A report counts once the player has carried out every command handed over:
    // until then the window thread's own idea of the mode is the newer one.
    MediaThread::PostHome([self = shared_from_this(), mode = ModeOf(player->playbackState()),
                           position = player->position(), done = done] {
        if (done >= self->sent) {
            self->mode = mode;
            self->position = position;
        }
    });
}

QtMediaDevice::QtMediaDevice() = default;

QtMediaDevice::~QtMediaDevice() {
    Close();
}

void QtMediaDevice::Open() {
    Close();
    const QString path = FileSystem::ResolvePath(fileName_);
    if (!FileSystem::IsFile(path)) {
        throw Failure(QStringLiteral("Cannot open file \"%1\".").arg(fileName_));
    }
    // A thread held for as long as Open may wait will not answer this one either.
    if (MediaThread::Held(kOpenTimeoutMs)) {
        throw Failure(
            QStringLiteral("Cannot play \"%1\": the sound system does not answer").arg(fileName_));
    }
    auto session = std::make_shared<Session>();
    MediaThread::Post([session, path] { session->Load(path); });

    // The answer comes through the event loop; the user's input waits until the
    // file is open.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    timeout.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(kOpenTimeoutMs);
    session->waiting = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    session->waiting = nullptr;

    if (session->opening != Session::Opening::Opened) {
        MediaThread::Post([session] { session->Unload(); });
        const QString reason = session->opening == Session::Opening::Failed
                                   ? session->error
                                   : QStringLiteral("The file was not recognised in time");
        throw Failure(QStringLiteral("Cannot play \"%1\": %2").arg(fileName_, reason));
    }
    session_ = session;
}

QtMediaDevice::Session& QtMediaDevice::Opened() const {
    if (!session_) {
        throw Failure(QStringLiteral("No music file is open"));
    }
    return *session_;
}

void QtMediaDevice::Play() {
    // A file that has played to its end starts again from its beginning.
    Session& session = Opened();
    session.mode = Mode::Playing;
    session.Command([](QMediaPlayer& player) { player.play(); });
}

void QtMediaDevice::Pause() {
    Session& session = Opened();
    if (session.mode == Mode::Playing) {
        session.mode = Mode::Paused;
    } else if (session.mode == Mode::Paused) {
        session.mode = Mode::Playing;
    }
    session.Command([](QMediaPlayer& player) {
        if (player.playbackState() == QMediaPlayer::PlayingState) {
            player.pause();
        } else if (player.playbackState() == QMediaPlayer::PausedState) {
            player.play();
        }
    });
}

void QtMediaDevice::Close() {
    if (session_) {
        MediaThread::Post([session = session_] { session->Unload(); });
        session_.reset();
    }
}

QtMediaDevice::Mode QtMediaDevice::CurrentMode() const {
    return session_ ? session_->mode : Mode::NotOpen;
}

qint64 QtMediaDevice::Position() const {
    return session_ ? session_->position : 0;
}
