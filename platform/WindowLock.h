#pragma once

#include "platform/LockHold.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class LockRing;
class QKeyEvent;
class QWidget;

// Keeps a child in a game window until an adult leaves it. From its showing the
// window covers the screen in the windowing system's full-screen state, and on X11
// it holds the keyboard and the pointer, so that the desktop's keys reach nothing
// but the game. Esc, the close mark and every close request leave it open; a short
// press of Esc is the child's key (`escapeKey`, with the modifiers that were down),
// and Esc held for the hold time closes the window, while a ring over the picture
// fills. A grab that the windowing system refuses is tried again for
// kGrabRetryMs; a window still without it plays on, and the refusal waits for the
// start window (ReportRefusal). The X server ends every grab of a program that ends,
// so nothing stays grabbed after a crash.
class WindowLock : public QObject {
    Q_OBJECT

public:
    static constexpr int kGrabRetryMs = 2000;

    // Locks `window`, a top-level window that is not shown yet.
    WindowLock(QWidget& window, int holdMs, std::function<void(Qt::KeyboardModifiers)> escapeKey);
    ~WindowLock() override;

    const LockRing& Ring() const { return *ring_; }

    // How many locked windows are on the screen.
    static int Shown();
    // Whether a locked window went without the keyboard or the pointer since the
    // last call: each window counts once.
    static bool TakeRefusal();
    // Once the adult has left every locked window, reports a refusal taken since the
    // last report, so that the child never sees it over the game.
    static void ReportRefusal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Key(const QKeyEvent& event);
    void Act(LockHold::Outcome outcome);
    void Frame();
    void StartGrab();
    void TryGrab();
    void Release();

    QWidget& window_;
    LockHold hold_;
    std::function<void(Qt::KeyboardModifiers)> escapeKey_;
    Qt::KeyboardModifiers modifiers_;
    LockRing* ring_;
    QElapsedTimer clock_;
    QTimer frames_;
    QTimer retry_;
    qint64 grabFrom_ = 0;
    bool grabs_;
    bool shown_ = false;
    bool refused_ = false;
    bool leaving_ = false;
};
