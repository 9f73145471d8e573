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
// The thread starts with the first work handed over and runs to the end of the
// process, which ends through Exit.
class MediaThread {
public:
    // Runs `work` on the media thread after all work handed over before it.
    // Returns at once; any thread may call it.
    static void Post(std::function<void()> work);

    // Runs `work` on the window thread; any thread may call it.
    static void PostHome(std::function<void()> work);

    // The parent of the objects made on the media thread. Only on the media thread.
    static QObject* Context();

    // True when work handed over has waited at least `ms` milliseconds while the
    // thread finished nothing: the sound server holds it.
    static bool Held(int ms);

    // Ends the process with `exitCode`, for the end of a program that used the
    // media thread, once its windows are gone. The work handed over before runs
    // first, or a moment is waited for it when the sound server holds the thread.
    // The objects made on the thread and the media framework's connection to the
    // sound server are then left to the end of the process: the framework's own
    // clean-up, deleting them or closing that connection, races with the sound
    // server's thread, which may at that moment be handing over the last answers
    // to the outputs just stopped, and crashes the program on its way out; a
    // thread that the sound server holds would hold that clean-up for ever.
    [[noreturn]] static void Exit(int exitCode);
};
