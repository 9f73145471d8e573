#pragma once

#include <thread>

// Reads the desktop's font configuration (fontconfig's files and caches) on a
// thread of its own while the application connects to the display. Qt would read
// it on the window thread before the first text of the start window is laid out,
// a few milliseconds in which nothing else goes on.
class FontPreload {
public:
    // Starts reading: before the application is made.
    FontPreload();
    ~FontPreload();

    // Waits until the configuration has been read: before the first text.
    void Wait();

private:
    std::thread thread_;
};
