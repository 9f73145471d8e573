#pragma once

#include <QString>

// The names the game maker gives: the game's folder, and its pictures and sounds,
// numbered so that the player's sorted order of names is the order of the strip.
class GameName {
public:
    // Why `name` cannot name a game folder, as a message for the user; empty when
    // it can. Any letters (Swedish ones too) and blanks are allowed; a "/", a
    // control character, an empty name, "." and ".." are not.
    static QString Problem(const QString& name);

    // The name without extension of the picture at `index` (from 0) of a game of
    // `count` pictures titled `title`: "01 Hund". The number has two digits, more
    // when the count needs them, so every number of one game has the same width.
    // A "jpg" inside the title becomes "jpeg": the player finds a picture's sound by
    // turning the first "jpg" of its name into "wav".
    static QString Numbered(int index, int count, const QString& title);

    // The name of the sound that the player pairs with the maker's picture
    // `picture` ("01 Hund.jpg" gives "01 Hund.wav").
    static QString SoundOf(const QString& picture);

    // The title that a picture's file name shows: without its extension and
    // without a number and blank that the maker put in front ("01 Hund.jpg" gives
    // "Hund"; "Hund.jpg" gives "Hund").
    static QString TitleOf(const QString& fileName);
};
