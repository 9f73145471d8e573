#include "platform/KeyCodes.h"
#include "platform/WindowKeys.h"

#include <gtest/gtest.h>

TEST(WindowKeys, EscClosesAndF2ShowsTheSettingsWhereTheWindowHasThem) {
    struct Case {
        int code;
        bool settings;  // whether the window has the settings beside it
        const char* ran;
    };
    const Case cases[] = {
        {KeyCodes::vkEscape, true, "close"},
        {KeyCodes::vkF2, true, "settings"},
        {KeyCodes::vkEscape, false, "close"},
        {KeyCodes::vkF2, false, ""},
        {KeyCodes::vkF1, true, ""},
        {KeyCodes::vkSpace, true, ""},
        {KeyCodes::vkReturn, true, ""},
    };
    for (const Case& c : cases) {
        std::string ran;
        WindowKeys::Actions actions{[&ran] { ran += "close"; }, {}};
        if (c.settings) {
            actions.showSettings = [&ran] { ran += "settings"; };
        }
        EXPECT_EQ(WindowKeys::Handle(c.code, actions), *c.ran != '\0') << c.code;
        EXPECT_EQ(ran, c.ran) << c.code;
    }
}
