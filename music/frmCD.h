#pragma once

#include "music/MusicPlayer.h"
#include "platform/HeldKey.h"

#include <QWidget>
#include <memory>

class CursorList;
class ImageView;
class MediaDevice;
class CloseMark;
class QLabel;
class Settings;

// The music player window: the play-and-pause picture on the left, the arrow to the
// next file on the right, over the whole screen. It plays the files of the music
// folder one at a time, on command, and stops the music when it closes.
class TFormCD : public QWidget {
    Q_OBJECT

public:
    // `colors` is the start window's colour list, which the background steps through.
    TFormCD(const Settings& settings, CursorList& colors, std::unique_ptr<MediaDevice> device,
            QWidget* owner = nullptr);
    ~TFormCD() override;

    MusicPlayer& Player() { return player_; }

    // Runs FormShow before the window comes on the screen.
    void setVisible(bool visible) override;

    void FormCreate();
    void FormShow();
    void FormResize();
    void Label1Click();
    void ChangeBack();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // Places the line shown over an empty music list along the bottom edge.
    void PlaceNote();

    const Settings& settings_;
    CursorList& colors_;
    std::unique_ptr<MediaDevice> device_;
    MusicPlayer player_;
    HeldKey heldKey_;
    ImageView* Image1;
    ImageView* Image2;
    CloseMark* Label1;
    QLabel* Label2;
};

// The music player while it is open.
extern TFormCD* FormCD;
