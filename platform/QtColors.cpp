#include "platform/QtColors.h"

#include <QPalette>
#include <QWidget>

QColor QtColors::ToQColor(ColorValue value, const QPalette& palette) {
    if (value >= 0) {
        return QColor(ColorNames::Red(value), ColorNames::Green(value), ColorNames::Blue(value));
    }
    switch (value & 0xFF) {
        case 5:
            return palette.color(QPalette::Base);
        case 13:
            return palette.color(QPalette::Highlight);
        case 14:
            return palette.color(QPalette::HighlightedText);
        case 15:
            return palette.color(QPalette::Button);
        default:
            return palette.color(QPalette::WindowText);
    }
}

void QtColors::SetBackground(QWidget& window, ColorValue value) {
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, ToQColor(value, colours));
    window.setPalette(colours);
}
