#pragma once

#include "platform/ColorNames.h"
#include "platform/CursorList.h"

// The background colour step of the full-screen windows: the colour list's cursor
// moves one on (from the last colour to the first) and names the new colour.
class ColorStep {
public:
    // Steps the cursor of `colors` and gives the colour it then names; the list's
    // "clMarron" and "clGrey" mean maroon and grey.
    static ColorValue Next(CursorList& colors);
};
