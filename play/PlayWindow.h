#pragma once

#include "library/PlayEvents.h"
#include "play/PlayInput.h"
#include "play/PlayRules.h"
#include "play/PrefetchingView.h"

#include <QSize>
#include <QWidget>
#include <memory>

class GameLibrary;
class ImageView;
class CloseMark;
class QTimer;
class ScreenSaverInhibitor;
class WindowLock;
class Settings;

// What the picture show and the picture choice have in common: a full-screen
// window, with the picture view Image1, the close mark
// Label1, the 100 ms timer Timer1 and the play rules. The window decodes the
// picture that the next advance will show ahead of time, and holds the screen
// saver off while it is on the screen.
class PlayWindow : public QWidget {
    Q_OBJECT

public:
    ~PlayWindow() override;

    PlayRules& Rules() { return rules_; }

    // Handlers of the window: every key press, and every tick of Timer1.
    virtual void FormKeyDown(int code, Qt::KeyboardModifiers modifiers,
                             const QString& layoutName) = 0;
    virtual void Timer1Timer() = 0;
    // Closing by any means: the sound that is playing stops.
    void FormClose();
    void Label1Click();

signals:
    // The learned switch, by its caption, was not plugged in as the window opened:
    // every device plays instead.
    void SwitchMissing(const QString& caption);

protected:
    PlayWindow(GameLibrary& library, Settings& settings, const QString& caption,
               PlayEvents::Mode mode);

    // The set-up that both windows begin their creation with: the window over the
    // screen, the close mark, the stretching, the pointer, and the picture under
    // the picture cursor.
    void SetUp();
    // The mouse pointer over the client area: hidden when CheckBoxCursor is checked.
    void ShowPointer();
    // Places the picture panes for the window's size.
    virtual void LayOutPanes() = 0;
    // Runs a handler through the failure report, then looks ahead for the picture
    // that the next advance will show.
    void Run(const std::function<void()>& handler);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    GameLibrary& library_;
    Settings& settings_;
    ImageView* Image1;
    CloseMark* Label1;
    QTimer* Timer1;
    PrefetchingView picture_;
    PlayRules rules_;
    // Keys, clicks and gamepad buttons, judged before they act.
    PlayInput input_;

private:
    // Outer width as wide as the work area and outer height as high as the screen,
    // at the top of the work area. Done again once the window manager's frame is
    // known or changes.
    void FitToScreen();
    // Whether the game is locked for the child (read at the window's creation).
    bool Locked() const;
    // What the rules ask of the window: a locked window leaves Esc and F2 to the
    // game's keys.
    PlayRules::Hooks PlayHooks();
    // Places the close mark in the top right corner, then the panes.
    void LayOut();
    void SetBackground(ColorValue color);
    void DecodeAhead();

    QSize fittedFrame_{0, 0};
    // The play session of the window, and how it ends: "esc", "mark" or "window".
    int session_;
    QString endedBy_ = QStringLiteral("window");
    std::unique_ptr<ScreenSaverInhibitor> inhibitor_;
    WindowLock* lock_ = nullptr;
};
