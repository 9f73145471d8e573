/*
 * Works out the drawn size first and the offset from it, so centring applies to the scaled
 * picture.
 */
#include "platform/PictureLayout.h"

QRect PictureLayout::DrawnRect(int cw, int ch, int w, int h, bool stretch, bool proportional,
                               bool center) {
    int width = w;
    int height = h;
    if (stretch || (proportional && (w > cw || h > ch))) {
        if (proportional && w > 0 && h > 0) {
            const double ratio = static_cast<double>(w) / h;
            // Fits the longer side first, then the other if that overflows: 200 x 100 in a 100 x
            // 40 view gives 100 x 50, too high, so 80 x 40.
            if (w > h) {
                width = cw;
                height = static_cast<int>(cw / ratio);
                if (height > ch) {
                    height = ch;
                    width = static_cast<int>(ratio * ch);
                }
            } else {
                height = ch;
                width = static_cast<int>(ratio * ch);
                if (width > cw) {
                    width = cw;
                    height = static_cast<int>(cw / ratio);
                }
            }
        } else {
            // A picture without width or height also lands here, so the ratio never divides by
            // zero.
            width = cw;
            height = ch;
        }
    }
    int left = 0;
    int top = 0;
    if (center) {
        // C++ integer division truncates toward zero, as the rule wants.
        left = (cw - width) / 2;
        top = (ch - height) / 2;
    }
    return QRect(left, top, width, height);
}
