#pragma once

#include <QString>
#include <QtGlobal>

// Whole numbers written as text, as the settings hold them.
class IntText {
public:
    // Reads a 32-bit whole number: leading blanks are skipped, a sign "+" or "-"
    // may follow, then decimal digits, or hexadecimal digits after "$", "x", "X",
    // "0x" or "0X". Anything else (trailing characters, an empty text, a value out
    // of range) throws Failure("'%s' is not a valid integer value").
    static qint32 StrToInt(const QString& text);
};
