#pragma once

#include <QStringList>

class QTextStream;
class SoundDecoder;

// The command line of the game maker: pomilo --make-game DIR FILE... makes the new
// game folder DIR from picture and sound files in order, a sound file after the
// picture it belongs to. The pictures and sounds are converted as the maker does
// and the folder is saved all or nothing. It runs without a display.
//
// The names are the bytes given, read as FileSystem reads names on disk
// (FileSystem::NameFromBytes), so a name that is not UTF-8 reaches its file. A
// picture's name too long for the file system is cut short, keeping its number
// and extension.
class MakeGameCommand {
public:
    // Makes the game, prints what it did to `out` (and every name it changed, with
    // why) and every problem to `err`, and
    // returns the exit status: 0 when every file went into the game, 1 when the
    // game was made but files that could not be read were skipped (each named),
    // 2 when no game was made (a name that is taken or not
    // allowed, no readable picture, a failed save).
    static int Run(const QString& folder, const QStringList& files, QTextStream& out,
                   QTextStream& err, SoundDecoder& sounds);
};
