#pragma once

#include <QString>
#include <vector>

// A game folder as the maker reads it, also one made by hand: its pictures in the
// order the player shows them (the sorted order of names), each with its sound.
//
// The pictures are the ones the player lists (".jpg", ".bmp") and the ones in a
// format the maker converts (GameFiles), placed among them as the player would
// place them once converted. A picture's sound is the one the player pairs with
// it; for a picture with none, a sound of the picture's own name (".wav" first,
// else one the maker converts) that no other picture wants. The sound played at
// every advance of the picture choice ("none001.wav") is never a picture's sound.
class GameFolder {
public:
    struct Picture {
        QString picture;  // bare file name, as on disk
        QString sound;    // bare file name of its sound as on disk; empty for none
    };

    // Reads the folder at `path`. A missing folder gives an empty game.
    static GameFolder Open(const QString& path);

    QString path;
    std::vector<Picture> pictures;
};
