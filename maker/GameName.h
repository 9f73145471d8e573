#pragma once

#include <QString>

// The names the game maker gives: the game's folder, and its pictures and sounds,
// numbered so that the player's sorted order of names is the order of the strip.
class GameName {
public:
    // The most bytes a name of a file or folder may have on the file system.
    static constexpr int kNameMax = 255;

    // Why `name` cannot name a game folder, as a message for the user; empty when
    // it can. Any letters (Swedish ones too) and blanks are allowed; a "/", a
    // control character, an empty name, "." and ".." are not.
    static QString Problem(const QString& name);

    // The file name of the picture at `index` (from 0) of a game of `count`
    // pictures titled `title`, with `extension` (".jpg" or ".bmp"): "01 Hund.jpg".
    // The number has two digits, more when the count needs them, so every number of
    // one game has the same width. The title is the one the player's pairing rule
    // finds the sound of (GameFiles::PairingTitle: "jpg-bild" becomes "jpeg-bild"),
    // cut short where the name would be too long for the file system.
    static QString PictureName(int index, int count, const QString& title,
                               const QString& extension);

    // `stem` cut at the end of a character so that `stem` and `tail` together fit
    // in kNameMax bytes; `stem` itself when they do.
    static QString Fitted(const QString& stem, const QString& tail);

    // The title that a picture's file name shows: without its extension and
    // without a number and blank that the maker put in front ("01 Hund.jpg" gives
    // "Hund"; "Hund.jpg" gives "Hund").
    static QString TitleOf(const QString& fileName);
};
