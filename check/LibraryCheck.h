#pragma once

#include "check/CheckFinding.h"

#include <QString>
#include <functional>
#include <vector>

// The check of a game library: a folder and every folder below it, as the start
// window and the overview map walk them, less the folders of originals that the
// game maker keeps ("Originalfiler"). It reads what play will show and play,
// reports what will go wrong there, and never changes a file. The pairing, format
// and length of sounds are a game folder's (one that holds pictures): sounds
// without pictures are music for the music player.
//
// The default check reads headers only: a picture's size and whether its data is
// whole, a sound's format and length. The deep check also decodes every picture
// and reads every sound through. Folders are checked on the thread that runs the
// check and on threads of the check's pool, as many in all as the pool has. A pipe, device or
// socket under a picture or sound name is reported and never opened.
//
// Findings are handed on as they are found, a folder at a time, so the check holds
// only the findings of the folders in hand, never those of the whole library.
class LibraryCheck {
public:
    // Pictures of more pixels make every advance slow.
    static constexpr qint64 kMostPixels = 40'000'000;
    // A longer sound is cut by the advance.
    static constexpr int kMostSeconds = 30;

    // Decodes a picture in full: the decoder's message, empty when it decoded.
    using DecodePicture = std::function<QString(const QString& path)>;
    // Takes the findings of one folder, worst first. It hears the folders in the
    // order of their paths, each once all before it are done, one call at a time
    // from any of the checking threads; a folder without findings is not handed on.
    using Sink = std::function<void(std::vector<CheckFinding>&& findings)>;

    struct Result {
        int folders = 0;       // folders checked
        int files = 0;         // pictures and sounds checked
        bool stopped = false;  // stopped before the end
    };

    // The deep check when `decodePicture` is given.
    explicit LibraryCheck(const QString& root, DecodePicture decodePicture = {});

    // Checks the library, handing its findings to `sink`. `stopped` is asked
    // between files, on any thread; the check then ends early. `progress` hears the
    // folders done and their total, from the checking threads one at a time (a
    // total of 0 while the folders are being found). Throws Failure when the start
    // folder cannot be read.
    Result Run(const Sink& sink, const std::function<bool()>& stopped = {},
               const std::function<void(int done, int total)>& progress = {}) const;

    // The pool of the checking threads, and of the check window's check.
    static class QThreadPool& Pool();

private:
    QString root_;
    DecodePicture decodePicture_;
};
