#pragma once

#include <QRect>

// Where an image view draws its picture.
class PictureLayout {
public:
    // The rectangle in which a `w` x `h` picture is drawn inside a `cw` x `ch` view.
    // The picture is scaled when `stretch` is set, or when `proportional` is set and
    // the picture is larger than the view in either direction. Scaled with
    // `proportional` (and a picture of positive size), it keeps its proportions and
    // fills the view in one direction, the other truncated to whole pixels;
    // otherwise it fills the whole view. The rectangle starts at the view's top left
    // corner; `center` moves it by half the room left in each direction, divided
    // toward zero (so a picture larger than the view is shifted left and up).
    static QRect DrawnRect(int cw, int ch, int w, int h, bool stretch, bool proportional,
                           bool center);
};
