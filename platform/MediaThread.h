#pragma once

#include <functional>

class QObject;

// The thread that runs every object of Qt Multimedia in the program: the sound
// outputs, the media players and with them the connection to the sound server.
// Starting the media framework, opening an output and changing a player's state
// can wait on the sound server, and a server that takes the connection but never
// answers holds them without end. So none of it happens on the window thread: it
// hands work over here and is told of the results, never waiting for them.
//
// The thread starts with the first work handed over. When the application ends,
// the work handed over before runs and the objects made here are deleted; a
// thread that the sound server holds is left behind after a short wait.
class MediaThread {
public:
    // Runs `work` on the media thread after all work handed over before it.
    // Returns at once; any thread may call it.
    static void Post(std::function<void()> work);

    // Runs `work` on the window thread; any thread may call it.
    static void PostHome(std::function<void()> work);

    // The parent of the objects made on the media thread, deleted there when the
    // application ends. Only on the media thread.
    static QObject* Context();

    // True when work handed over has waited at least `ms` milliseconds while the
    // thread finished nothing: the sound server holds it.
    static bool Held(int ms);

    // For the end of the program, once its event loop has ended: waits a moment for
    // the work handed over, and when the thread is still held then, ends the
    // process at once with `exitCode`. The media framework's own clean-up at the
    // end of a process waits for the thread, and would hold the program's end.
    static void ExitIfHeld(int exitCode);
};
