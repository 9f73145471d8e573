#pragma once

#include "platform/Platform.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// A platform that records what the program asks for instead of playing sounds
// and showing boxes, so that no test blocks on a modal window.
class RecordingPlatform : public Platform {
public:
    RecordingPlatform();
    ~RecordingPlatform() override;

    void PlaySound(const QString& fileName) override { sounds.append(fileName); }
    bool SelectDirectory(QString& directory) override;
    void ShowFailure(const QString& text) override { failures.append(text); }
    void ShowWarning(const QString& text) override { warnings.append(text); }
    void ShowMessage(const QString& text) override { messages.append(text); }
    void OpenUrl(const QUrl& url) override { openedUrls.append(url); }
    int Ask(const QString& text, const QStringList& buttons) override;
    QStringList OpenFiles(const QString& title, const QString& filter, bool many) override;
    void ProcessMessages() override;

    QStringList sounds;
    QStringList failures;
    QStringList warnings;
    QStringList messages;
    QList<QUrl> openedUrls;
    QStringList chooserStarts;  // the folder each chooser opened at
    // What the folder chooser answers: the folder on Ok, or nothing on Cancel.
    std::function<bool(QString&)> chooser;
    int processMessagesCalls = 0;
    QStringList questions;
    // The answer to a question, as the index of a button; closing the box (the
    // last button) when not set.
    std::function<int(const QString& text, const QStringList& buttons)> answer;
    // The files the file chooser gives; none (Cancel) when not set.
    std::function<QStringList(const QString& title, const QString& filter, bool many)> files;

private:
    Platform* previous_;
};
