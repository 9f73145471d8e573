#pragma once

#include "platform/Inhibition.h"

#include <QMetaObject>
#include <QPointer>
#include <QWindow>

struct wl_proxy;

// Asks a Wayland compositor, for as long as it lives, to keep the screen awake
// while a window shows (idle-inhibit), or to pass every key to a window that has
// the keyboard, its own shortcuts included (keyboard-shortcuts-inhibit). It follows
// the window: asked again each time the window comes on the screen (a hidden window
// loses its surface), and let go when it hides. Where the program does not run on
// Wayland, or the compositor does not offer the protocol, nothing happens.
class WaylandInhibitor : public Inhibition {
public:
    enum class Kind { Idle, Shortcuts };

    WaylandInhibitor(Kind kind, QWindow* window);
    ~WaylandInhibitor() override;

    WaylandInhibitor(const WaylandInhibitor&) = delete;
    WaylandInhibitor& operator=(const WaylandInhibitor&) = delete;

    // Whether the compositor offers the protocol of `kind` to this program.
    static bool Offered(Kind kind);
    // Whether the compositor has said that it passes every key to the window now
    // (the shortcuts kind: while the window has the keyboard, as the compositor
    // decides).
    bool Active() const override { return active_; }

private:
    void Ask();
    void LetGo();

    Kind kind_;
    QPointer<QWindow> window_;
    wl_proxy* inhibitor_ = nullptr;
    bool active_ = false;
    QMetaObject::Connection visible_;
};
