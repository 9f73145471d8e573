#include "platform/QtPlatform.h"

#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/FolderChooser.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QSoundEffect>
#include <QtEndian>

namespace {

enum class WavKind {
    NotWav,    // no RIFF WAVE file with a format chunk
    Pcm16,     // 16-bit PCM, which the sound effect plays
    OtherWav,  // any other encoding, left to the media player
};

// Reads the RIFF header and the format chunk of a file.
WavKind KindOf(const QString& path) {
    QFile file;
    if (!FileSystem::OpenRegular(path, file).isEmpty()) {
        return WavKind::NotWav;
    }
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") {
        return WavKind::NotWav;
    }
    for (;;) {
        const QByteArray header = file.read(8);
        if (header.size() < 8) {
            return WavKind::NotWav;
        }
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
        if (header.startsWith("fmt ")) {
            const QByteArray format = file.read(16);
            if (size < 16 || format.size() < 16) {
                return WavKind::NotWav;
            }
            const quint16 tag = qFromLittleEndian<quint16>(format.constData());
            const quint16 bits = qFromLittleEndian<quint16>(format.constData() + 14);
            return tag == 1 && bits == 16 ? WavKind::Pcm16 : WavKind::OtherWav;
        }
        // Chunks are padded to an even size.
        if (!file.seek(file.pos() + size + (size & 1))) {
            return WavKind::NotWav;
        }
    }
}

}  // namespace

QtPlatform::QtPlatform(QObject* parent)
    : QObject(parent),
      alertFile_(QDir::tempPath() + QStringLiteral("/pomilo-alert-XXXXXX.wav")),
      effect_(new QSoundEffect(this)) {
    // The alert sound lives in the resources; the players need a file.
    QFile alert(QStringLiteral(":/assets/alert.wav"));
    if (alertFile_.open() && alert.open(QIODevice::ReadOnly)) {
        alertFile_.write(alert.readAll());
        alertFile_.close();
    }
    connect(effect_, &QSoundEffect::statusChanged, this, &QtPlatform::OnEffectStatusChanged);
}

void QtPlatform::PlaySound(const QString& fileName) {
    StopSound();
    const QString path = FileSystem::ResolvePath(fileName);
    const WavKind kind = FileSystem::IsFile(path) ? KindOf(path) : WavKind::NotWav;
    if (kind == WavKind::NotWav) {
        PlayAlert();
        return;
    }
    source_ = QUrl::fromLocalFile(FileSystem::AbsolutePath(path));
    if (kind == WavKind::Pcm16) {
        PlayEffect(source_);
    } else {
        PlayMedia(source_);
    }
}

void QtPlatform::StopSound() {
    effect_->stop();
    if (media_ != nullptr) {
        media_->disconnect(this);
        media_->stop();
        media_->deleteLater();
        media_ = nullptr;
    }
}

void QtPlatform::PlayEffect(const QUrl& url) {
    if (effect_->source() != url) {
        effect_->setSource(url);  // loads; OnEffectStatusChanged goes on
    }
    OnEffectStatusChanged();
}

void QtPlatform::OnEffectStatusChanged() {
    // Only the sound of the latest request counts.
    if (effect_->source() != source_) {
        return;
    }
    if (effect_->status() == QSoundEffect::Ready) {
        effect_->play();
    } else if (effect_->status() == QSoundEffect::Error && source_ != AlertSound()) {
        PlayMedia(source_);
    }
}

void QtPlatform::PlayMedia(const QUrl& url) {
    // A new player for every sound: a player that has just rejected a file may
    // also reject the next one given to it in the same pass of the event loop.
    media_ = new QMediaPlayer(this);
    media_->setAudioOutput(new QAudioOutput(media_));
    auto failed = [this] {
        StopSound();
        PlayAlert();
    };
    connect(media_, &QMediaPlayer::errorOccurred, this, failed);
    connect(media_, &QMediaPlayer::mediaStatusChanged, this,
            [failed](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia) {
                    failed();
                }
            });
    media_->setSource(url);
    media_->play();
}

void QtPlatform::PlayAlert() {
    source_ = AlertSound();
    PlayEffect(source_);
}

bool QtPlatform::SelectDirectory(QString& directory) {
    return FolderChooser::Select(QApplication::activeWindow(), directory);
}

void QtPlatform::ShowFailure(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kAppTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtPlatform::ShowWarning(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtPlatform::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtPlatform::OpenUrl(const QUrl& url) {
    if (!QDesktopServices::openUrl(url)) {
        throw Failure(QStringLiteral("Kunde inte öppna ") + url.toDisplayString());
    }
}

void QtPlatform::ProcessMessages() {
    // Long loops ask after every step; asking the system again within a
    // millisecond finds nothing new and only costs time, so those calls pass.
    if (sinceEvents_.isValid() && sinceEvents_.nsecsElapsed() < 1'000'000) {
        return;
    }
    QApplication::processEvents();
    sinceEvents_.start();
}
