#pragma once

#include "maker/GameSave.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A game as the maker's window changes it before it is saved: its pictures in
// play order, each with a title and perhaps a sound. A picture or sound is either
// a file of the folder the game was opened from, kept as it is, or new bytes made
// by the maker. Saving writes every picture under a numbered name so that the
// player's sorted order is the order here, each sound under its picture's name.
class GameDraft {
public:
    struct Picture {
        int id = 0;           // stays with the picture while it moves
        QString title;        // "Hund"
        QString source;       // the picture file kept as it is; empty for a new one
        QString extension;    // ".jpg" or ".bmp", with the dot
        QByteArray jpeg;      // a new picture; empty while it is converted
        QString soundSource;  // the sound file kept as it is
        QByteArray wav;       // a new sound
        bool converting = false;

        bool HasSound() const { return !soundSource.isEmpty() || !wav.isEmpty(); }
    };

    // A new, empty game to be saved into the folder `library`.
    explicit GameDraft(const QString& library);

    // The game in the folder `path` (also one made by hand), to be saved in the
    // folder that holds it.
    static GameDraft Open(const QString& path);

    const QString& Library() const { return library_; }
    // The folder name the game was opened from or last saved as; empty for a new game.
    const QString& SavedName() const { return savedName_; }
    const std::vector<Picture>& Pictures() const { return pictures_; }
    // Whether anything changed since the game was opened or saved.
    bool Modified() const { return modified_; }
    // Whether a picture is still being converted.
    bool Converting() const;
    // The place of the picture `id`; -1 when it is gone.
    int IndexOf(int id) const;

    // Appends a picture that is being converted from the file `sourceFile` and
    // returns its id.
    int AddConverting(const QString& sourceFile);
    // The picture `id` is converted: `jpeg` is its game picture. Nothing happens when
    // it was removed meanwhile.
    void Converted(int id, const QByteArray& jpeg);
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
    std::vector<GameSave::File> Files() const;
    // Saves the game all or nothing as the folder `name` of the library; the old
    // folder, if there was one, gives way. With `replace`, a folder of that name
    // that is not the game's own is replaced (its other files kept). Throws Failure
    // saying what failed; the draft is then as it was.
    void Save(const QString& name, bool replace = false);

private:
    Picture& At(int index);

    QString library_;
    QString savedName_;
    QStringList keep_;  // entries of the old folder that are not the game's
    std::vector<Picture> pictures_;
    int nextId_ = 1;
    bool modified_ = false;
};
