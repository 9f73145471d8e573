#pragma once

#include <QString>

// The hidden folders the program works in while it writes into a library: a game
// being saved (".pomilo-spara-XXXXXX") and the user's folder being copied at the
// first start (".pomilo-XXXXXX"), each renamed into place once whole.
class WorkFolder {
public:
    // Whether `name` (a bare folder name) is one the program gives its work folders.
    static bool IsWorkName(const QString& name);
};
