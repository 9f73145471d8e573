#pragma once

#include "platform/Platform.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class SoundPlayback;

// The platform services on Qt: sounds (through the sound module's player), Qt's
// message boxes and the folder chooser.
class QtPlatform : public QObject, public Platform {
    Q_OBJECT

public:
    explicit QtPlatform(QObject* parent = nullptr);

    // Opens the sound module on the media thread and then makes the player, which
    // connects to the sound server ahead of the first sound.
    void PrepareSound() override;

    // A sound asked for before the player is made plays once it is.
    void PlaySound(const QString& fileName) override;
    bool SelectDirectory(QString& directory) override;
    void ShowFailure(const QString& text) override;
    void ShowWarning(const QString& text) override;
    void ShowMessage(const QString& text, const QString& title) override;
    int Ask(const QString& text, const QStringList& buttons, const QString& title,
            int defaultButton) override;
    QStringList OpenFiles(const QString& title, const QString& filter, const QString& folder,
                          bool many) override;
    using Platform::Ask;
    using Platform::OpenUrl;
    using Platform::ShowMessage;
    void OpenUrl(const QUrl& url, std::function<void()> unopened) override;
    void ProcessMessages() override;

private:
    SoundPlayback* sound_ = nullptr;
    bool preparing_ = false;
    // The full path of the latest sound asked for while the player was being made.
    QString waiting_;
    QElapsedTimer sinceEvents_;
};
