#include "platform/PictureLayout.h"

#include <gtest/gtest.h>

TEST(PictureLayout, DrawnRectangles) {
    struct Case {
        int cw, ch, w, h;
        bool stretch, proportional, center;
        QRect drawn;
    };
    const Case cases[] = {
        // A small wide picture in a large view.
        {1000, 700, 400, 200, true, true, true, QRect(0, 100, 1000, 500)},
        {1000, 700, 400, 200, false, true, true, QRect(300, 250, 400, 200)},
        {1000, 700, 400, 200, false, false, false, QRect(0, 0, 400, 200)},
        {1000, 700, 400, 200, true, false, false, QRect(0, 0, 1000, 700)},
        {1000, 700, 400, 200, true, false, true, QRect(0, 0, 1000, 700)},
        // Larger than the view: proportional shrinks it, fitting the width first...
        {1000, 700, 3000, 1000, false, true, false, QRect(0, 0, 1000, 333)},
        {1000, 700, 3000, 1000, false, true, true, QRect(0, 183, 1000, 333)},
        // ...then the height when the width-fitted height is too tall.
        {1000, 700, 1000, 900, false, true, true, QRect(111, 0, 777, 700)},
        // Upright pictures fit the height first, then the width when too wide.
        {1000, 700, 200, 400, true, true, true, QRect(325, 0, 350, 700)},
        {500, 1000, 600, 700, false, true, false, QRect(0, 0, 500, 583)},
        {100, 100, 300, 300, false, true, false, QRect(0, 0, 100, 100)},
        // Centring divides toward zero, also when the picture overhangs the view.
        {10, 10, 3, 3, false, true, true, QRect(3, 3, 3, 3)},
        {1000, 700, 2000, 1000, false, false, true, QRect(-500, -150, 2000, 1000)},
        {1000, 700, 1001, 701, false, false, true, QRect(0, 0, 1001, 701)},
        {1000, 700, 1003, 705, false, false, true, QRect(-1, -2, 1003, 705)},
        // A picture without area is never scaled proportionally: stretched it fills the view.
        {1000, 700, 0, 0, true, true, false, QRect(0, 0, 1000, 700)},
        {1000, 700, 0, 0, false, true, true, QRect(500, 350, 0, 0)},
        {1000, 700, 2000, 0, false, true, false, QRect(0, 0, 1000, 700)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            PictureLayout::DrawnRect(c.cw, c.ch, c.w, c.h, c.stretch, c.proportional, c.center),
            c.drawn)
            << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch << " stretch " << c.stretch
            << " proportional " << c.proportional << " center " << c.center;
    }
}
