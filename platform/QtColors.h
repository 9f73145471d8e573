#pragma once

#include "platform/ColorNames.h"

#include <QColor>

class QPalette;
class QWidget;

// Colour values on the screen.
class QtColors {
public:
    // The colour that a colour value stands for; a system colour is taken from the
    // desktop's palette.
    static QColor ToQColor(ColorValue value, const QPalette& palette);
    // Fills the window's background with a colour value.
    static void SetBackground(QWidget& window, ColorValue value);
};
