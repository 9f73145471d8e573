#pragma once

#include <string>
#include <vector>

// Runs files of a damaged corpus, one after another, through the paths the program
// opens them by, in a process of its own: a picture as the show decodes it ahead
// on the decoding pool and then takes it, and as the map decodes a tile; a sound
// as a picture's sound plays it. For every file it writes two lines to a pipe, so
// that a watcher in another process can tell which file hung or crashed:
//   "begin INDEX" before the file is opened,
//   "end INDEX MICROSECONDS GROWTH_KB PEAK_KB OUTCOME" once every thread is done with it,
// where GROWTH_KB is the peak resident memory while the file ran less the resident
// memory before it, PEAK_KB that peak itself, and OUTCOME "loaded", "refused:
// MESSAGE" for a picture, "direct", "decoded" or "alert" for a sound.
class CorpusRun {
public:
    enum class Kind { Pictures, Sounds };

    // Runs `files` from `first` on, writing to the file descriptor `report`, and
    // ends the process as the program ends. Makes the process's Qt application.
    [[noreturn]] static void Run(Kind kind, const std::vector<std::string>& files, size_t first,
                                 int report);
};
