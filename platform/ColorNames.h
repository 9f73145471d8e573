#pragma once

#include <QString>
#include <QtGlobal>

// A colour value: red in the lowest byte, green in the next, blue in the third. A
// negative value names one of the user's system colours by its lowest byte.
using ColorValue = qint32;

inline constexpr ColorValue clSystemColor = static_cast<ColorValue>(0xFF000000);
inline constexpr ColorValue clWindowText = clSystemColor | 8;
inline constexpr ColorValue clBtnFace = clSystemColor | 15;
inline constexpr ColorValue clNone = 0x1FFFFFFF;
inline constexpr ColorValue clDefault = 0x20000000;

// Colour names as the settings and the colour list write them.
class ColorNames {
public:
    // Looks the name up, without regard to case, in the table of colour
    // identifiers; any other text is read as a whole number (leading blanks, an
    // optional sign, decimal digits or hexadecimal ones after "$", "x", "X", "0x" or
    // "0X"). Anything else throws Failure("'%s' is not a valid integer value").
    static ColorValue StringToColor(const QString& name);

    // Finds an identifier; false when the name is no identifier.
    static bool IdentToColor(const QString& name, ColorValue& value);

    // Red, green and blue of a colour value that is not a system colour.
    static int Red(ColorValue value) { return value & 0xFF; }
    static int Green(ColorValue value) { return (value >> 8) & 0xFF; }
    static int Blue(ColorValue value) { return (value >> 16) & 0xFF; }
};
