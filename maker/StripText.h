#pragma once

#include "maker/GameDraft.h"

#include <QString>

// What the maker's strip says of a picture: its title, marked when the save still
// converts the picture or its sound, and whether it has a sound.
class StripText {
public:
    // The item's text: the title, and on a second line what the save converts.
    static QString Text(const GameDraft::Picture& picture);
    // The item's hint: the title, what the save converts and when, and whether the
    // picture has a sound.
    static QString Tip(const GameDraft::Picture& picture);
    // The name a screen reader says of the item.
    static QString Spoken(const GameDraft::Picture& picture);
};
