#include "platform/ColorNames.h"
#include "platform/Failure.h"

#include <gtest/gtest.h>

namespace {

constexpr ColorValue Rgb(int red, int green, int blue) {
    return red | green << 8 | blue << 16;
}

constexpr ColorValue System(int index) {
    return static_cast<ColorValue>(0xFF000000u | index);
}

struct Case {
    const char* name;
    ColorValue value;
};

}  // namespace

TEST(ColorNames, FixedColours) {
    const Case cases[] = {
        {"clBlack", Rgb(0, 0, 0)},
        {"clMaroon", Rgb(128, 0, 0)},
        {"clGreen", Rgb(0, 128, 0)},
        {"clOlive", Rgb(128, 128, 0)},
        {"clNavy", Rgb(0, 0, 128)},
        {"clPurple", Rgb(128, 0, 128)},
        {"clTeal", Rgb(0, 128, 128)},
        {"clGray", Rgb(128, 128, 128)},
        {"clSilver", Rgb(192, 192, 192)},
        {"clRed", Rgb(255, 0, 0)},
        {"clLime", Rgb(0, 255, 0)},
        {"clYellow", Rgb(255, 255, 0)},
        {"clBlue", Rgb(0, 0, 255)},
        {"clFuchsia", Rgb(255, 0, 255)},
        {"clAqua", Rgb(0, 255, 255)},
        {"clWhite", Rgb(255, 255, 255)},
        {"clMoneyGreen", Rgb(192, 220, 192)},
        {"clSkyBlue", Rgb(166, 202, 240)},
        {"clMedGray", Rgb(160, 160, 164)},
        {"clCream", Rgb(255, 251, 240)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorNames::StringToColor(c.name), c.value) << c.name;
    }
    EXPECT_EQ(ColorNames::Red(ColorNames::StringToColor("clSkyBlue")), 166);
    EXPECT_EQ(ColorNames::Green(ColorNames::StringToColor("clSkyBlue")), 202);
    EXPECT_EQ(ColorNames::Blue(ColorNames::StringToColor("clSkyBlue")), 240);
}

TEST(ColorNames, SystemAndSpecialColours) {
    const Case cases[] = {
        {"clScrollBar", System(0)},
        {"clBackground", System(1)},
        {"clActiveCaption", System(2)},
        {"clInactiveCaption", System(3)},
        {"clMenu", System(4)},
        {"clWindow", System(5)},
        {"clWindowFrame", System(6)},
        {"clMenuText", System(7)},
        {"clWindowText", System(8)},
        {"clCaptionText", System(9)},
        {"clActiveBorder", System(10)},
        {"clInactiveBorder", System(11)},
        {"clAppWorkSpace", System(12)},
        {"clHighlight", System(13)},
        {"clHighlightText", System(14)},
        {"clBtnFace", System(15)},
        {"clBtnShadow", System(16)},
        {"clGrayText", System(17)},
        {"clBtnText", System(18)},
        {"clInactiveCaptionText", System(19)},
        {"clBtnHighlight", System(20)},
        {"cl3DDkShadow", System(21)},
        {"cl3DLight", System(22)},
        {"clInfoText", System(23)},
        {"clInfoBk", System(24)},
        {"clHotLight", System(26)},
        {"clGradientActiveCaption", System(27)},
        {"clGradientInactiveCaption", System(28)},
        {"clMenuHighlight", System(29)},
        {"clMenuBar", System(30)},
        {"clNone", 0x1FFFFFFF},
        {"clDefault", 0x20000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorNames::StringToColor(c.name), c.value) << c.name;
    }
    EXPECT_EQ(clWindowText, System(8));
    EXPECT_EQ(clBtnFace, System(15));
}

TEST(ColorNames, IdentifiersIgnoreCase) {
    const Case cases[] = {
        {"CLBLUE", Rgb(0, 0, 255)},           {"clred", Rgb(255, 0, 0)},
        {"ClMoneyGREEN", Rgb(192, 220, 192)}, {"CLBTNFACE", System(15)},
        {"cl3ddkshadow", System(21)},
    };
    for (const Case& c : cases) {
        ColorValue value = 0;
        EXPECT_TRUE(ColorNames::IdentToColor(c.name, value)) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST(ColorNames, OtherNamesAreNoIdentifiers) {
    for (const char* name : {"clMarron", "clGrey", "clblu", " clRed", "clRed ", "Red", "255"}) {
        ColorValue value = 12345;
        EXPECT_FALSE(ColorNames::IdentToColor(name, value)) << name;
        EXPECT_EQ(value, 12345) << name;
    }
}

TEST(ColorNames, NumbersGiveTheValueItself) {
    const Case cases[] = {
        {"$FF0000", Rgb(0, 0, 255)}, {"255", Rgb(255, 0, 0)}, {" -1", -1}, {"0x10", 16}, {"+5", 5},
        {"$FF000008", System(8)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorNames::StringToColor(c.name), c.value) << c.name;
    }
}

TEST(ColorNames, UnknownNamesFailAsNumbers) {
    for (const char* name : {"lila", "12 ", "", "$", "clMarron", "clGrey"}) {
        try {
            ColorNames::StringToColor(name);
            ADD_FAILURE() << "no failure for '" << name << "'";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message(),
                      QStringLiteral("'%1' is not a valid integer value").arg(name));
        }
    }
}
