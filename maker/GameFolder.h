#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A game folder as the maker reads it, also one made by hand: its pictures in the
// order the player shows them (the sorted order of names, ".jpg" and ".bmp"
// alike), each with the sound that the player pairs with it, and every other entry
// of the folder, which the maker keeps as it is.
class GameFolder {
public:
    struct Picture {
        QString picture;  // bare file name, as on disk
        QString sound;    // bare file name of the paired sound as on disk; empty for none
    };

    // Reads the folder at `path`. A missing folder gives an empty game.
    static GameFolder Open(const QString& path);

    QString path;
    std::vector<Picture> pictures;
    // Names of the entries that are neither a picture nor a paired sound: other
    // files, sounds without a picture, sub-folders, hidden notes.
    QStringList others;
};
