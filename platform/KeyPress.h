#pragma once

#include <QString>

class QKeyEvent;

// A key press as the windows receive it, turned into the program's key names.
class KeyPress {
public:
    // The keyboard layout's name for a Qt key; empty for a key without one.
    static QString LayoutName(int key);
    // The name of the key press, as the key settings write it ("VK_SPACE").
    static QString Name(const QKeyEvent& event);
};
