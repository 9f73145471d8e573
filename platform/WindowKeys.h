#pragma once

#include <functional>

// The keys that every window of the program gives the same meaning: Esc closes it,
// F2 shows the settings window beside it. One table, walked by one loop, serves
// each window; a window without the settings (the game maker, the check) leaves
// that action out and F2 does nothing there.
class WindowKeys {
public:
    struct Actions {
        std::function<void()> close;
        std::function<void()> showSettings;
    };

    // Runs the action of the key `code` (a key number of KeyCodes) that the window
    // has; returns whether there was one.
    static bool Handle(int code, const Actions& actions);
};
