#include "music/QtMediaDevice.h"

#include "platform/Failure.h"
#include "platform/FileSystem.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace {

// How long Open waits for a file to be recognised. A playable or unplayable file
// is told apart within milliseconds; the first file of a run may wait for the
// media framework to start.
constexpr int kOpenTimeoutMs = 15000;

bool Settled(QMediaPlayer::MediaStatus status) {
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::InvalidMedia;
}

}  // namespace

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
    auto player = std::make_unique<QMediaPlayer>();
    player->setAudioOutput(new QAudioOutput(player.get()));

    // Only this player's reports and timers end the wait; the user's input waits
    // until the file is open.
    QEventLoop loop;
    QObject::connect(player.get(), &QMediaPlayer::mediaStatusChanged, &loop,
                     [&loop](QMediaPlayer::MediaStatus status) {
                         if (Settled(status)) {
                             loop.quit();
                         }
                     });
    QObject::connect(player.get(), &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (const QString reason = file_.SetSource(*player, path); !reason.isEmpty()) {
        throw Failure(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName_, reason));
    }
    if (!Settled(player->mediaStatus()) && player->error() == QMediaPlayer::NoError) {
        timeout.start(kOpenTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    if (player->mediaStatus() != QMediaPlayer::LoadedMedia) {
        const QString reason = player->error() != QMediaPlayer::NoError
                                   ? player->errorString()
                                   : QStringLiteral("The file was not recognised in time");
        throw Failure(QStringLiteral("Cannot play \"%1\": %2").arg(fileName_, reason));
    }
    player_ = std::move(player);
}

QMediaPlayer& QtMediaDevice::Opened() const {
    if (!player_) {
        throw Failure(QStringLiteral("No music file is open"));
    }
    return *player_;
}

void QtMediaDevice::Play() {
    // A file that has played to its end starts again from its beginning.
    Opened().play();
}

void QtMediaDevice::Pause() {
    QMediaPlayer& player = Opened();
    if (player.playbackState() == QMediaPlayer::PlayingState) {
        player.pause();
    } else if (player.playbackState() == QMediaPlayer::PausedState) {
        player.play();
    }
}

void QtMediaDevice::Close() {
    if (player_) {
        player_->stop();
        player_.reset();
    }
}

QtMediaDevice::Mode QtMediaDevice::CurrentMode() const {
    if (!player_) {
        return Mode::NotOpen;
    }
    switch (player_->playbackState()) {
        case QMediaPlayer::PlayingState:
            return Mode::Playing;
        case QMediaPlayer::PausedState:
            return Mode::Paused;
        default:
            return Mode::Stopped;
    }
}

qint64 QtMediaDevice::Position() const {
    return player_ ? player_->position() : 0;
}
