#pragma once

#include "maker/GameSave.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A game as the maker's window changes it before it is saved: its pictures in
// play order, each with a title and perhaps a sound. A picture or sound is either
// a file of the folder the game was opened from, kept as it is or converted at the
// save, or new bytes made by the maker. Saving writes every picture under a
// numbered name so that the player's sorted order is the order here, each sound
// under the name the player pairs with its picture.
class GameDraft {
public:
    struct Picture {
        int id = 0;             // stays with the picture while it moves
        QString title;          // "Hund"
        QString source;         // the picture file kept as it is; empty for a new one
        QString extension;      // ".jpg" or ".bmp", with the dot
        QByteArray jpeg;        // a new or converted picture; empty while it is converted
        QString original;       // a picture of the folder that the save converts (a PNG)
        QString soundSource;    // the sound file kept as it is
        QByteArray wav;         // a new or converted sound
        QString soundOriginal;  // a sound of the folder that the save converts (an MP3)
        bool converting = false;

        bool HasSound() const {
            return !soundSource.isEmpty() || !wav.isEmpty() || !soundOriginal.isEmpty();
        }
        // Whether the save still has to convert the picture or its sound.
        bool Unconverted() const {
            return (!original.isEmpty() && jpeg.isEmpty()) ||
                   (!soundOriginal.isEmpty() && wav.isEmpty());
        }
    };

    // A new, empty game to be saved into the folder `library`.
    explicit GameDraft(const QString& library);

    // The game in the folder `path` (also one made by hand), to be saved in the
    // folder that holds it. Its pictures and sounds in formats the player passes by
    // are in it, to be converted at the save.
    static GameDraft Open(const QString& path);

    const QString& Library() const { return library_; }
    // The folder name the game was opened from or last saved as; empty for a new game.
    const QString& SavedName() const { return savedName_; }
    const std::vector<Picture>& Pictures() const { return pictures_; }
    // Whether anything changed since the game was opened or saved.
    bool Modified() const { return modified_; }
    // Whether closing would lose a change: one of the draft, or a title typed for the
    // picture at `index` (-1 for none) or a game name typed for a game of pictures
    // that are not yet taken.
    bool Unsaved(int index, const QString& typedTitle, const QString& typedName) const;
    // Whether a picture is still being converted.
    bool Converting() const;
    // Whether a picture or sound waits for the save to convert it.
    bool Unconverted() const;
    // The place of the picture `id`; -1 when it is gone.
    int IndexOf(int id) const;

    // Appends a picture that is being converted from the file `sourceFile` and
    // returns its id.
    int AddConverting(const QString& sourceFile);
    // The picture `id` is converted: `jpeg` is its game picture. Nothing happens when
    // it was removed meanwhile.
    void Converted(int id, const QByteArray& jpeg);
    // The sound of the picture `id` is converted: `wav` is its game sound.
    void ConvertedSound(int id, const QByteArray& wav);
    // The picture `id` could not be converted and goes.
    void Failed(int id);

    void Move(int from, int to);
    void Rename(int index, const QString& title);
    void Remove(int index);
    void SetSound(int index, const QByteArray& wav);
    void RemoveSound(int index);

    // Goes back to `earlier`, a copy of this draft from before some changes. Ids
    // given since are never given again.
    void Restore(const GameDraft& earlier);

    // The files the game saves: pictures and sounds under their numbered names.
    // Every picture and sound must be converted.
    std::vector<GameSave::File> Files() const;
    // The picture file of the picture at `index` among the game's `files`.
    static QString PictureFile(const std::vector<GameSave::File>& files, int index);
    // Saves the game all or nothing as the folder `name` of the library; the old
    // folder, if there was one, gives way, and what came into it meanwhile comes
    // along. With `replace`, a folder of that name that is not the game's own is
    // replaced (its other files kept). The draft is then the saved game: its
    // pictures keep their ids, and a picture that came into the folder meanwhile
    // is in it under a new one. Returns what the user should hear of it, in
    // Swedish: names that changed and why. Throws Failure saying what failed; the
    // draft is then as it was.
    QStringList Save(const QString& name, bool replace = false);

private:
    Picture& At(int index);

    QString library_;
    QString savedName_;
    QStringList own_;  // the pictures and sounds of the folder as it was opened
    std::vector<Picture> pictures_;
    int nextId_ = 1;
    bool modified_ = false;
};
