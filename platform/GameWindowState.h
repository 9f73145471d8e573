#pragma once

#include <QString>
#include <Qt>

// The state that a game window (the picture show, the picture choice, the map and
// the music player) asks the windowing system for when it opens. On X11 the program
// places and sizes such a window over the screen itself. A Wayland client cannot
// place its windows, so there it asks to be maximised: the work area, with the
// compositor's title bar. A locked window asks for the full screen everywhere.
class GameWindowState {
public:
    // For the Qt platform `platform` (QGuiApplication::platformName()):
    // Qt::WindowNoState when the window is placed by the program, else the state it
    // asks for.
    static Qt::WindowState For(const QString& platform, bool locked);
    // Whether a game window that asks for a state is also sized to the work area
    // and given to the window that opened it, so that a compositor that does not
    // maximise it (a tiling compositor floats such a window) still puts it over the
    // screen: on Wayland. On X11 the window manager takes the state as asked.
    static bool OverOpener(const QString& platform);
};
