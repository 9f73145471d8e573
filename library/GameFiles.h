#pragma once

#include <QString>
#include <QStringList>

// What the files of a game folder are: the player's pairing rule, which finds a
// picture's sound, and the one table of formats that the player, the game maker's
// file dialogs and the library check share: the pictures and sounds the player
// lists, and the formats the maker converts into them.
class GameFiles {
public:
    // What a file is by its extension, without regard to case.
    enum class Kind {
        Other,
        Picture,             // listed by the player: .jpg, .bmp
        Sound,               // played by the player: .wav
        ConvertiblePicture,  // passed by in play; the maker turns it into a .jpg
        ConvertibleSound,    // passed by in play; the maker turns it into a .wav
    };

    // The file played at every advance of the picture choice and when a play
    // window closes; a game that has none plays the alert sound there.
    static constexpr const char* kStopSound = "none001.wav";
    // The sub-folder of a game where the maker keeps the files it converted.
    static constexpr const char* kOriginals = "Originalfiler";

    static Kind KindOf(const QString& fileName);
    // The extensions of a kind, in lower case without the dot ("jpg", "bmp").
    static QStringList Extensions(Kind kind);
    // Listing patterns of the pictures the player lists: "*.jpg", "*.bmp".
    static QStringList PicturePatterns();

    // The file dialog filters of the maker: every picture, or every sound, that it
    // takes, then all files.
    static QString PictureFilter();
    static QString SoundFilter();

    // The sound the player pairs with `picture`: the name with only its ASCII
    // letters lowered and its first "jpg" (when it holds ".jpg") or else its first
    // "bmp" turned into "wav". The player looks it up without regard to case.
    static QString SoundOf(const QString& picture);
    // The same rule keeping the letters of `picture` as they are: the name the
    // maker gives a picture's sound.
    static QString SoundFileOf(const QString& picture);
    // Whether the player pairs `picture` with its own name ending in ".wav"
    // ("Hund.jpg" with "Hund.wav"), rather than with a name the rule makes of
    // letters inside it ("jpgbild.jpg" with "wavbild.jpg").
    static bool Pairs(const QString& picture);
    // `title` changed where it would keep a picture "title.extension" (with or
    // without a number in front) from pairing: every "jpg" of a JPEG's title
    // becomes "jpeg", every "bmp" of a BMP's title "bitmap" and its ".jpg" ".jpeg".
    // `extension` is ".jpg" or ".bmp".
    static QString PairingTitle(const QString& title, const QString& extension);
};
