#include "play/ScanFrame.h"

#include "platform/Failure.h"
#include "platform/QtColors.h"

#include <QPainter>

ScanFrame::ScanFrame(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("ScanFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void ScanFrame::Frame(const QRect& pane, const QString& colorName) {
    ColorValue value = 0x0000FF;  // clRed
    try {
        value = ColorNames::StringToColor(colorName);
    } catch (const Failure&) {
        // The map reports a text colour that is no colour; the frame stays red.
    }
    const QColor color = QtColors::ToQColor(value, palette());
    if (color != color_) {
        color_ = color;
        update();
    }
    setGeometry(pane);
    show();
}

void ScanFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int t = kThickness;
    const QRect r = rect();
    painter.fillRect(QRect(0, 0, r.width(), t), color_);
    painter.fillRect(QRect(0, r.height() - t, r.width(), t), color_);
    painter.fillRect(QRect(0, t, t, r.height() - 2 * t), color_);
    painter.fillRect(QRect(r.width() - t, t, t, r.height() - 2 * t), color_);
}
