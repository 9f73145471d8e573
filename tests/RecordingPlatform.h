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
    void PrepareSound() override { ++soundPreparations; }
    bool SelectDirectory(QString& directory) override;
    void ShowFailure(const QString& text) override { failures.append(text); }
    void ShowWarning(const QString& text) override { warnings.append(text); }
    void ShowMessage(const QString& text, const QString& title) override {
        messages.append(text);
        messageTitles.append(title);
    }
    void OpenUrl(const QUrl& url, std::function<void()> unopened) override {
        openedUrls.append(url);
        unopenedCalls.append(std::move(unopened));
    }
    int Ask(const QString& text, const QStringList& buttons, const QString& title,
            int defaultButton) override;
    QStringList OpenFiles(const QString& title, const QString& filter, const QString& folder,
                          bool many) override;
    using Platform::Ask;
    using Platform::OpenUrl;
    using Platform::ShowMessage;
    void ProcessMessages() override;

    QStringList sounds;
    int soundPreparations = 0;
    QStringList failures;
    QStringList warnings;
    QStringList messages;
    QStringList messageTitles;
    QList<QUrl> openedUrls;
    // What each address asked to run when nothing opens it: a test runs it where the
    // desktop would say so.
    QList<std::function<void()>> unopenedCalls;
    QStringList chooserStarts;  // the folder each chooser opened at
    // What the folder chooser answers: the folder on Ok, or nothing on Cancel.
    std::function<bool(QString&)> chooser;
    int processMessagesCalls = 0;
    QStringList questions;
    QStringList questionTitles;
    QList<int> defaultAnswers;  // the default button of each question
    // The answer to a question, as the index of a button; closing the box (the
    // last button) when not set.
    std::function<int(const QString& text, const QStringList& buttons)> answer;
    QStringList fileStarts;  // the folder each file chooser opened at
    // The files the file chooser gives; none (Cancel) when not set.
    std::function<QStringList(const QString& title, const QString& filter, bool many)> files;

private:
    Platform* previous_;
};
