#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Writes a game folder all or nothing. The new folder is built beside the old one
// under a hidden temporary name and then put in place with one rename, so a save
// that fails anywhere (a full disk, no permission, the name taken meanwhile)
// leaves the library as it was; the temporary folder is removed again.
//
// Every entry of the old folder that the save does not write itself (other files,
// sub-folders, hidden notes) comes along untouched: linked, not copied, where the
// file system allows it. A file given by its path (an unchanged picture under its
// old or a new name) is linked or copied as it is, never encoded again.
class GameSave {
public:
    // One file of the game: its bare name in the folder, and either the path of
    // a file to take as it is or the bytes to write.
    struct File {
        QString name;
        QString source;
        QByteArray bytes;
    };

    // Writes the game `name` into the folder `library` with exactly `files` as
    // its pictures and sounds. `oldName` is the folder the game was opened from
    // (empty for a new game): its `keep` entries (names of other entries that are
    // no picture or sound of the game) come along, and the old folder gives way
    // to the new one. Throws Failure, in Swedish, saying what failed.
    static void Save(const QString& library, const QString& oldName, const QString& name,
                     const std::vector<File>& files, const QStringList& keep = {});
};
