/*
 * Settles which texts StrToInt turns into a 32-bit number and which it refuses with a Failure, by
 * running one table for each outcome.
 */
#include "platform/Failure.h"
#include "platform/IntText.h"

#include <gtest/gtest.h>

TEST(IntText, ReadsDecimalAndHexadecimalNumbers) {
    struct Case {
        const char* text;
        qint32 value;
    };
    // Hexadecimal digits fill the 32 bits directly, so $FFFFFFFF is -1, whereas decimal 2147483648
    // is refused. Leading zeros do not count towards the size. The lowest value is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"0", 0},
        {"255", 255},
        {"  42", 42},
        {"+5", 5},
        {" -1", -1},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00000000000000000012", 12},
        {"$10", 16},
        {"x10", 16},
        {"X1f", 31},
        {"0x10", 16},
        {"0XaB", 171},
        {"-$10", -16},
        {"+0x7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"$FF000008", static_cast<qint32>(0xFF000008)},
        {"$FFFFFFFF", -1},
        {"$000000000FF", 255},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(IntText::StrToInt(c.text), c.value) << c.text;
        } catch (const Failure& failure) {
            ADD_FAILURE() << c.text << ": " << failure.what();
        }
    }
}

TEST(IntText, RefusesAnythingElse) {
    // Spaces may stand only in front, and a sign only before the prefix. The last text holds
    // Arabic-Indic digits, which are not accepted as decimal.
    const char* texts[] = {
        "",     " ",     "+",          "-",           "$",          "0x",          "x",
        "12 ",  "1 2",   "- 1",        "+-1",         "1.0",        "1e3",         "$G",
        "0x-1", "\t5",   "2147483648", "-2147483649", "$100000000", "99999999999", "$-1",
        "0b1",  "12abc", "lila",       "١٢",
    };
    for (const char* text : texts) {
        const QString input = QString::fromUtf8(text);
        try {
            IntText::StrToInt(input);
            ADD_FAILURE() << "no failure for '" << text << "'";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message(),
                      QStringLiteral("'%1' is not a valid integer value").arg(input));
        }
    }
}
