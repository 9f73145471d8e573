#pragma once

#include <QString>
#include <QStringList>

// The order in which a game plays its pictures: the picture list of the start
// window, its ".jpg" and ".bmp" files by bare name, sorted as that list sorts
// (ascending, case-insensitive, in the user's collation). A game played from its
// folder starts with the first.
class PlayOrder {
public:
    // The pictures of the game folder `folder` (a full path without a trailing
    // separator) in play order; none for a folder that has gone.
    static QStringList Pictures(const QString& folder);
};
