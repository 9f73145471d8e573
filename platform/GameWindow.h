#pragma once

class QWidget;

// Puts a game window (the picture show, the picture choice, the map, the music
// player) into the state that GameWindowState gives for the running platform,
// before it is shown.
class GameWindow {
public:
    // Asks for the window's state; returns false when the window is to be placed by
    // the program itself, as on X11 when it is not locked.
    static bool AskState(QWidget& window, bool locked);
};
