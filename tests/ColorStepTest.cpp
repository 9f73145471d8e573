#include "platform/ColorStep.h"

#include <gtest/gtest.h>

TEST(ColorStep, StepsOnFromTheLastColourToTheFirst) {
    CursorList colors(false);
    for (const char* name : {"clRed", "clMarron", "clGrey", "clblue"}) {
        colors.Add(QString::fromLatin1(name));
    }
    colors.SetItemIndex(-1);
    struct Step {
        int cursor;
        ColorValue color;
    };
    // clMarron and clGrey are no identifiers: the step gives maroon and grey.
    const Step steps[] = {{0, 0x0000FF}, {1, 0x000080}, {2, 0x808080}, {3, 0xFF0000},
                          {0, 0x0000FF}};
    for (const Step& step : steps) {
        EXPECT_EQ(ColorStep::Next(colors), step.color) << step.cursor;
        EXPECT_EQ(colors.ItemIndex(), step.cursor);
    }
}
