/*
 * Parses a signed 32-bit number in one pass from left to right: blanks, sign, hexadecimal prefix,
 * then digits added up in a 64-bit magnitude. Each failure throws with the whole text quoted.
 */
#include "platform/IntText.h"

#include "platform/Failure.h"

namespace {

int DigitValue(QChar c, bool hex) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (hex && u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (hex && u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

[[noreturn]] void ThrowInvalid(const QString& text) {
    throw Failure(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

}  // namespace

qint32 IntText::StrToInt(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') ||
                            text[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // A hexadecimal number may fill all 32 bits (it gives the bit pattern); a
    // decimal one must fit the signed range.
    const quint64 limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    const int base = hex ? 16 : 10;
    quint64 magnitude = 0;
    const qsizetype firstDigit = i;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], hex);
        if (digit < 0) {
            ThrowInvalid(text);
        }
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is. "2147483648" fails at its last digit, where 214748364 * 10 + 8 passes 2147483647.
        if (magnitude > limit) {
            ThrowInvalid(text);
        }
    }
    // A sign or prefix alone, such as "-" or "0x", ends here.
    if (i == firstDigit) {
        ThrowInvalid(text);
    }
    const quint32 bits = static_cast<quint32>(magnitude);
    // Negating as unsigned wraps without overflow: "-2147483648" keeps the bits 0x80000000, the
    // lowest qint32, and "-$FFFFFFFF" gives 1.
    return static_cast<qint32>(negative ? 0u - bits : bits);
}
