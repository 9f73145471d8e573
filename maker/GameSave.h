#pragma once

#include "platform/Failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Writes a game folder all or nothing. Every save works in a marked work folder of
// the library (WorkFolder): the new game is built there and put in place with one
// rename. Saved under its own name, the game trades places with the old folder,
// which is left in the work folder; saved under a new name, the new folder comes
// first and the old one then goes into the work folder with one rename. So at
// every moment the library shows the old game or the new one whole, and a save
// that fails anywhere (a full disk, no permission, the name taken meanwhile) leaves
// it as it was. The work folder is removed at the end, and what a killed save
// left is removed by the next save into that library.
//
// Every entry of the old folder that the game does not account for comes along
// untouched, whenever it came into the folder: linked, not copied, where the file
// system allows it. One whose name the save needs keeps another name. A file
// given by its path (an unchanged picture under its old or a new name) is linked
// or copied as it is, never encoded again. A game without the sound of the picture
// choice's advance ("none001.wav") gets a silent one.
class GameSave {
public:
    // One file of the game: its bare name in the folder, and either the path of
    // a file to take as it is or the bytes to write.
    struct File {
        QString name;
        QString source;
        QByteArray bytes;
    };

    // What the save writes.
    struct Game {
        // The pictures and sounds.
        std::vector<File> files;
        // The names of the entries of the old folder that the game accounts for:
        // its pictures and sounds as they were read, which the save writes anew,
        // renames or leaves out. Every other entry comes along.
        QStringList own;
        // Names of files of the old folder, converted into game files, that go into
        // the game's sub-folder "Originalfiler" (under another name where one there
        // has theirs).
        QStringList originals;
    };

    // An entry of the old folder that came along under another name, because the
    // save needed its name or it would have paired with a picture of the game.
    struct Kept {
        QString name;
        QString keptAs;
    };

    // A failed save: the message in Swedish, and what the command line says.
    class Failed : public Failure {
    public:
        Failed(const QString& message, QString english)
            : Failure(message), english_(std::move(english)) {}
        const QString& English() const { return english_; }

    private:
        QString english_;
    };

    // Writes the game `name` into the folder `library`. `oldName` is the folder
    // the game was opened from (empty for a new game), which gives way to the new
    // one. Returns the entries kept under another name. Throws Failed, saying what
    // failed.
    static std::vector<Kept> Save(const QString& library, const QString& oldName,
                                  const QString& name, const Game& game);

    // The sound a save gives a game that has no "none001.wav": 10 ms of silence as
    // 16-bit PCM, one channel, 44,100 samples a second.
    static QByteArray SilentStopSound();
};
