#pragma once

#include <QString>
#include <Qt>

// Keys as the play windows name them: by the system's virtual-key numbers, with
// a fixed text for the keys of the key-text table.
class KeyCodes {
public:
    enum : int {
        vkBack = 8,
        vkTab = 9,
        vkReturn = 13,
        vkShift = 16,
        vkControl = 17,
        vkMenu = 18,  // Alt
        vkCapital = 20,
        vkEscape = 27,
        vkSpace = 32,
        vkPrior = 33,
        vkNext = 34,
        vkEnd = 35,
        vkHome = 36,
        vkLeft = 37,
        vkUp = 38,
        vkRight = 39,
        vkDown = 40,
        vkInsert = 45,
        vkDelete = 46,
        vk0 = 48,
        vkA = 65,
        vkNumpad0 = 96,
        vkF1 = 112,
        vkF2 = 113,
        vkF24 = 135,
    };

    // The virtual-key number of a Qt key; the digits of the keypad are told apart
    // by Qt::KeypadModifier. A key without a number here gives 0.
    static int FromQtKey(int key, Qt::KeyboardModifiers modifiers);

    // The text of a key of the key-text table; empty for any other key (the
    // modifier keys and Caps Lock included), which goes by the layout's name.
    static QString KeyText(int code);

    // The name of a key press: "VK_" and the upper-cased key text with its prefixes
    // "Shift+", "Ctrl+" and "Alt+" for the modifiers that are down. A key outside
    // the key-text table goes by `layoutName`, the keyboard layout's name for it. A
    // modifier key pressed alone counts as down itself.
    static QString KeyName(int code, Qt::KeyboardModifiers modifiers, const QString& layoutName);

    // Tab without Ctrl and Alt moves the input focus: the windows' key handlers
    // never get it.
    static bool MovesFocus(int code, Qt::KeyboardModifiers modifiers);
};
