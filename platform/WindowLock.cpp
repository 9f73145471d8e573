#include "platform/WindowLock.h"

#include "platform/Failure.h"
#include "platform/LockRing.h"
#include "platform/Platform.h"
#include "platform/ShortcutInhibitor.h"
#include "platform/X11Grab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

// A frame of the ring, and the wait between two tries of a grab.
constexpr int kFrameMs = 16;
constexpr int kRetryStepMs = 20;

int shownLocks = 0;
bool refusal = false;

// Eats what is left of the Esc that left a locked window: its auto-repeat and its
// release, which would otherwise reach the window under it (in the start window
// Esc ends the program). A release that the system did not mark as a repeat is one
// when a press with its time follows at once (LockHold); the filter is gone once
// Esc is let go for good or pressed anew.
class LeftEscape : public QObject {
public:
    LeftEscape() : QObject(qApp) {
        qApp->installEventFilter(this);
        gone_.setSingleShot(true);
        gone_.setInterval(int(LockHold::kRepeatMs));
        connect(&gone_, &QTimer::timeout, this, &LeftEscape::Go);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape) {
            return false;
        }
        if (key->isAutoRepeat()) {
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            released_ = key->timestamp();
            gone_.start();
            return true;
        }
        if (released_ != 0 && key->timestamp() == released_) {
            gone_.stop();
            return true;
        }
        Go();
        return false;
    }

private:
    void Go() {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QTimer gone_;
    quint64 released_ = 0;
};

}  // namespace

WindowLock::WindowLock(QWidget& window, int holdMs,
                       std::function<void(Qt::KeyboardModifiers)> escapeKey)
    : QObject(&window),
      window_(window),
      hold_(holdMs),
      escapeKey_(std::move(escapeKey)),
      ring_(new LockRing(&window)),
      // Only X11 lets a program take the keyboard and the pointer.
      grabs_(X11Grab::Available()) {
    clock_.start();
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, &WindowLock::Frame);
    retry_.setInterval(kRetryStepMs);
    connect(&retry_, &QTimer::timeout, this, &WindowLock::TryGrab);
    window_.setGeometry(window_.screen()->geometry());
    window_.setWindowState(window_.windowState() | Qt::WindowFullScreen);
    window_.installEventFilter(this);
}

WindowLock::~WindowLock() {
    if (shown_) {
        --shownLocks;
    }
}

int WindowLock::Shown() {
    return shownLocks;
}

bool WindowLock::TakeRefusal() {
    return std::exchange(refusal, false);
}

void WindowLock::ReportRefusal() {
    if (Shown() == 0 && TakeRefusal()) {
        Platform::Get().ShowFailure(Failure::ReportText(QStringLiteral(
            "Spelet kunde inte låsa tangentbordet och musen: ett annat program höll dem, "
            "så skrivbordets tangenter nådde andra program under spelet")));
    }
}

bool WindowLock::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                Key(*static_cast<QKeyEvent*>(event));
                return true;
            }
            return false;
        case QEvent::Close:
            if (!leaving_) {
                event->ignore();
                return true;
            }
            return false;
        case QEvent::Show:
            if (!shown_) {
                shown_ = true;
                ++shownLocks;
            }
            // On Wayland the compositor is asked to leave the desktop's keys to it.
            ShortcutInhibitor::Hold(window_.windowHandle());
            StartGrab();
            return false;
        case QEvent::WindowActivate:
            // A window that was over this one took the grabs with it.
            StartGrab();
            return false;
        case QEvent::Hide:
            if (shown_) {
                shown_ = false;
                --shownLocks;
            }
            ShortcutInhibitor::Release(window_.windowHandle());
            Release();
            frames_.stop();
            hold_ = LockHold(hold_.HoldMs());
            ring_->SetFill(0.0);
            return false;
        case QEvent::Resize:
            ring_->Place();
            return false;
        default:
            return false;
    }
}

void WindowLock::Key(const QKeyEvent& event) {
    const qint64 now = clock_.elapsed();
    const quint64 time = event.timestamp();
    if (event.type() == QEvent::KeyPress) {
        if (!hold_.Held()) {
            modifiers_ = event.modifiers();
        }
        Act(hold_.Pressed(now, time, event.isAutoRepeat()));
    } else {
        Act(hold_.Released(now, time, event.isAutoRepeat()));
    }
    Frame();
}

void WindowLock::Act(LockHold::Outcome outcome) {
    switch (outcome) {
        case LockHold::Outcome::None:
            break;
        case LockHold::Outcome::Key:
            escapeKey_(modifiers_);
            break;
        case LockHold::Outcome::Leave:
            leaving_ = true;
            new LeftEscape;
            window_.close();
            break;
    }
}

void WindowLock::Frame() {
    const qint64 now = clock_.elapsed();
    Act(hold_.Poll(now));
    ring_->SetFill(hold_.Fill(now));
    if (hold_.Held() && !frames_.isActive()) {
        frames_.start();
    } else if (!hold_.Held()) {
        frames_.stop();
    }
}

void WindowLock::StartGrab() {
    if (!grabs_ || retry_.isActive()) {
        return;
    }
    grabFrom_ = clock_.elapsed();
    TryGrab();
}

void WindowLock::TryGrab() {
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr || !window_.isVisible()) {
        retry_.stop();
        return;
    }
    // A window that the window manager has not put on the screen yet cannot take
    // them either.
    if (X11Grab::Take(*handle)) {
        retry_.stop();
    } else if (clock_.elapsed() - grabFrom_ < kGrabRetryMs) {
        retry_.start();
    } else {
        retry_.stop();
        if (!refused_) {
            refused_ = true;
            refusal = true;
        }
    }
}

void WindowLock::Release() {
    retry_.stop();
    if (!grabs_) {
        return;
    }
    X11Grab::Release();
}
