#pragma once

#include <QString>

// Where the maker's file choosers open: pictures in the user's pictures folder at
// first, sounds where the pictures came from (a phone's photos and voice notes are
// copied together) or else in the music folder; each then where its files were
// last taken from. A folder that is gone gives way to the home folder.
class FileFolders {
public:
    QString Pictures() const;
    QString Sounds() const;
    // Files were taken: their folder is the next start.
    void PicturesFrom(const QString& file);
    void SoundsFrom(const QString& file);

    // The folders of this run of the program, which every maker window shares.
    static FileFolders& OfRun();

private:
    QString pictures_;
    QString sounds_;
};
