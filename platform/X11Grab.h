#pragma once

class QWindow;

// The keyboard and the pointer of the X display, held for a window of the
// program: no other program, the window manager and the desktop's keys included,
// gets a key or a click while the program holds them. The program's own windows
// get theirs as usual (a failure report over the game can be answered). The X
// server lets go of them when the window is hidden or the program ends, however it
// ends.
class X11Grab {
public:
    // Whether the program runs on an X display, where it can take them.
    static bool Available();
    // Takes the keyboard and the pointer for `window`, which must be on the screen.
    // Returns whether it holds both; what it got it keeps.
    static bool Take(const QWindow& window);
    static void Release();
};
