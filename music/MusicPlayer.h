#pragma once

#include "platform/CursorList.h"

#include <QObject>
#include <QString>
#include <functional>

class MediaDevice;
class Settings;

// The music player's rules, apart from its window: the music list read from the
// folder of the setting EditDir, the play state, play or pause, the next file with
// the background colour step, the key gate and the caption.
class MusicPlayer : public QObject {
    Q_OBJECT

public:
    // `changeBack` steps the window's background colour.
    MusicPlayer(const Settings& settings, MediaDevice& device, std::function<void()> changeBack,
                QObject* parent = nullptr);

    // Every file of the music folder, sorted; the cursor is the file opened last.
    CursorList lboxFiles{true};
    // The last play command that worked: "stop", "play" or "pause".
    QString PlayState;
    // 1 while the next key press is taken, 0 from a taken key press until a release.
    int KeyReady = 0;

    const QString& Caption() const { return caption_; }

    void FormCreate();
    void ReadFiles();
    // Opens the first file, not playing.
    void FormShow();
    // Play or pause.
    void Image1Click();
    // The next file, after the last the first.
    void Image2Click();
    // A key press other than Esc and F2, by its key name.
    void FormKeyDown(const QString& keyName);
    void FormKeyUp();
    void FormClose();

    // The width of the play picture for a window of `outerWidth`: half of it,
    // an exact half rounded to the even neighbour.
    static int HalfWidth(int outerWidth);

signals:
    void CaptionChanged(const QString& caption);

private:
    QString PathOf(int index) const;
    void SetCaption(const QString& caption);

    const Settings& settings_;
    MediaDevice& device_;
    std::function<void()> changeBack_;
    QString caption_;
};
