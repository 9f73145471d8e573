#pragma once

#include "platform/Platform.h"

#include <QObject>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

// The platform services on Qt: WAV sounds through one low-latency player, Qt's
// message boxes and the folder chooser.
class QtPlatform : public QObject, public Platform {
    Q_OBJECT

public:
    explicit QtPlatform(QObject* parent = nullptr);

    void PlaySound(const QString& fileName) override;
    bool SelectDirectory(QString& directory) override;
    void ShowFailure(const QString& text) override;
    void ShowWarning(const QString& text) override;
    void ShowMessage(const QString& text) override;
    void ProcessMessages() override;

private:
    void PlayUrl(const QUrl& url);
    void OnStatusChanged();

    QSoundEffect effect_;
    QUrl alertUrl_;
};
