#pragma once

#include "platform/Platform.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTemporaryFile>
#include <QUrl>

class QMediaPlayer;
class QSoundEffect;

// The platform services on Qt: sounds, Qt's message boxes and the folder chooser.
//
// Sounds: a 16-bit PCM WAV plays through one low-latency sound effect; any other
// WAV goes through a media player, and one that fails there, like a missing file or
// one that is no WAV, plays the alert sound instead. A new request ends the sound
// that is playing. Without a sound server nothing is heard and nothing breaks.
class QtPlatform : public QObject, public Platform {
    Q_OBJECT

public:
    explicit QtPlatform(QObject* parent = nullptr);

    void PlaySound(const QString& fileName) override;
    bool SelectDirectory(QString& directory) override;
    void ShowFailure(const QString& text) override;
    void ShowWarning(const QString& text) override;
    void ShowMessage(const QString& text) override;
    void OpenUrl(const QUrl& url) override;
    void ProcessMessages() override;

    // The file that the last sound request plays: the one asked for, or the alert
    // sound once that file has proved unplayable.
    const QUrl& SoundSource() const { return source_; }
    QUrl AlertSound() const { return QUrl::fromLocalFile(alertFile_.fileName()); }

private:
    void StopSound();
    void PlayEffect(const QUrl& url);
    void PlayMedia(const QUrl& url);
    void PlayAlert();
    void OnEffectStatusChanged();

    QTemporaryFile alertFile_;
    QSoundEffect* effect_;
    QMediaPlayer* media_ = nullptr;
    QUrl source_;
    QElapsedTimer sinceEvents_;
};
