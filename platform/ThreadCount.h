#pragma once

#include <QtGlobal>

class QThreadPool;

// How many threads a pool of the program runs: one for each core of the machine,
// less the cores kept for the thread that asks for the work, and no more than the
// memory kept for one pool's work holds jobs of their size at once, so that the
// memory a pool takes does not grow with the cores of a large machine; never fewer
// than the work needs.
//
// Every pool of the program is made here, one for each kind of work, each beside
// the work it serves; none is Qt's global pool, which Qt's own image scaling and
// conversion use while windows are drawn.
class ThreadCount {
public:
    // The memory the jobs of one pool may hold at once.
    static constexpr qint64 kPoolMemory = 128LL << 20;
    // The memory that decodes of whole pictures, which some decoders give only
    // whole (HEIC), may hold at once in all pools (MemoryGate): what the game
    // maker's 400 MB leave beside the program itself. Four photos of 12 MP.
    static constexpr qint64 kWholePictureMemory = 320LL << 20;

    enum class Work {
        // A picture decoded for a view (DecodeJob): one for a screen of 1920 x 1080
        // pixels. The asking thread decodes beside the workers: a core is its own.
        Decode,
        // A photo turned into a game picture (PictureConverter): the photo decoded
        // near the game's picture size, and its JPEG.
        Convert,
        // A folder of the library check (LibraryCheck): its findings and, in the
        // deep check, a picture decoded for the screen.
        Check,
        // A sound file read for a picture (SoundImport): up to ten minutes of
        // decoded sound. Two threads at least, for a stopped reading may still be
        // winding down when the next starts.
        Sound,
    };

    // The threads for `work` on a machine of `cores` cores.
    static int Of(int cores, Work work);

    // A new pool for `work` with as many threads as Of gives on this machine. It
    // is never deleted: deleting a pool waits for its threads, and a thread held up
    // in a file must not hold up the end of the program.
    static QThreadPool& NewPool(Work work);
};
