#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;
class QObject;

// The application title: names the program and heads the failure report.
inline constexpr const char* kAppTitle = "Pomilo - Bildspel";

// The services of the system that the logic cannot do on plain values: sound,
// dialogs, message boxes and the event loop. The program installs the Qt
// implementation; tests install recorders.
class Platform {
public:
    virtual ~Platform() = default;

    // Starts playing a WAV file, relative to the current folder, and returns at
    // once. A new request ends the sound that is playing; a file that cannot be
    // found or played plays the alert sound instead.
    virtual void PlaySound(const QString& fileName) = 0;
    // Makes ready for the sounds to come, as a game or the maker opens, so that the
    // first one starts as soon after its key as the next ones. Returns at once.
    virtual void PrepareSound() {}

    // The modal folder chooser, opened at `directory` (at the current folder when
    // it is empty). On Ok stores the chosen folder in `directory` and returns true;
    // on Cancel returns false and leaves it. A typed folder that does not exist is
    // created with its parents once the user confirms; an empty name confirmed for
    // creation throws Failure("Unable to create directory").
    virtual bool SelectDirectory(QString& directory) = 0;

    // The reports below belong to the window whose handler makes them (see Guard):
    // they come over it and give it the keyboard back when they are read.

    // The failure report: a critical message box under the application title.
    // `text` is shown as given (see Failure::ReportText).
    virtual void ShowFailure(const QString& text) = 0;

    // A warning box titled "Warning" with one "OK" button.
    virtual void ShowWarning(const QString& text) = 0;

    // A plain message box without icon, titled `title`.
    virtual void ShowMessage(const QString& text, const QString& title) = 0;
    // The same titled with the application title.
    void ShowMessage(const QString& text) { ShowMessage(text, QString::fromUtf8(kAppTitle)); }

    // A question titled `title` with one button for each of `buttons`, the one at
    // `defaultButton` the default (which Enter presses). Returns the index of the
    // button pressed; closing the box (Esc) answers with the last one.
    virtual int Ask(const QString& text, const QStringList& buttons, const QString& title,
                    int defaultButton) = 0;
    // The same under the application title, the first button the default.
    int Ask(const QString& text, const QStringList& buttons) {
        return Ask(text, buttons, QString::fromUtf8(kAppTitle), 0);
    }

    // The modal file chooser titled `title`, opened at the folder `folder`, listing
    // the files that `filter` names ("Bilder (*.jpg *.png)"). Returns the chosen
    // files as full paths, one at the most unless `many`; none on Cancel.
    virtual QStringList OpenFiles(const QString& title, const QString& filter,
                                  const QString& folder, bool many) = 0;

    // Opens a web address in the desktop's browser, or a local file or folder in
    // the program that the desktop opens it with, and returns at once. When nothing
    // opens it (no such program can be started, or the one started says that it
    // found none), `unopened` runs later from the event loop, never inside this call.
    virtual void OpenUrl(const QUrl& url, std::function<void()> unopened) = 0;
    // The same, reporting `unopenedMessage` as a failure over the window `owner`
    // when nothing opens it.
    void OpenUrl(const QUrl& url, QObject* owner, const QString& unopenedMessage);

    // Lets the toolkit handle every pending event.
    virtual void ProcessMessages() = 0;

    static Platform& Get();
    static void Set(Platform* platform);

    // Runs the body of an event handler. A failure inside it ends the body and is
    // shown by the failure report; nothing is thrown further. Returns false when
    // the body failed.
    static bool Guard(const std::function<void()>& body);
    // Runs the body of a handler of the window `owner` in the same way. The reports
    // made while it runs, the failure report included, belong to that window.
    static bool Guard(QObject* owner, const std::function<void()>& body);
    // The window whose handler runs, as the innermost Guard that runs named it;
    // none outside such a handler or once that window is gone.
    static QObject* Owner();
};
