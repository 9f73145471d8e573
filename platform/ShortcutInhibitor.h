#pragma once

class QWindow;

// Keeps the desktop's own keys (Super, Alt+Tab, Alt+F4 and the like) away from a
// window while it has the keyboard, where the windowing system lets a program ask
// for it: on Wayland through the compositor's keyboard-shortcuts-inhibit protocol,
// where it is offered. The compositor decides what it still lets through (its
// escape key, the console switch). Elsewhere Hold and Release do nothing.
class ShortcutInhibitor {
public:
    // Holds the shortcuts off for `window` until Release, or until it is destroyed;
    // a second Hold of the same window changes nothing.
    static void Hold(QWindow* window);
    static void Release(QWindow* window);
    // Whether the windowing system has said that the keys of `window` are its own
    // now.
    static bool Active(const QWindow* window);
};
