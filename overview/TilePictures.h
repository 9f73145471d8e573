#pragma once

#include <QString>
#include <QStringList>

// The pictures of an overview page: a hidden staging view that every picture is
// loaded into first, and nine tiles (1 to 9) that show copies of it. A copy is
// independent: loading the staging view or clearing one tile changes no other tile.
class TilePictures {
public:
    virtual ~TilePictures() = default;

    // Told before a page fill which files it is going to load, in order, so that
    // they can be made ready ahead. Loading them is still what counts: a failure is
    // reported only by LoadStaging.
    virtual void Prepare(const QStringList& fileNames) = 0;
    // Loads a picture file into the staging view. Throws Failure with the picture
    // service's message; the staging view is then empty.
    virtual void LoadStaging(const QString& fileName) = 0;
    // Tile `tile` shows a copy of the staging view's picture.
    virtual void CopyStaging(int tile) = 0;
    // Tile `tile` shows no picture.
    virtual void Clear(int tile) = 0;
};
