#include "platform/LockRing.h"

#include <QPainter>
#include <algorithm>

namespace {

// The ring's side against the window's shorter side, and its least side in points.
constexpr double kShare = 0.25;
constexpr int kLeast = 96;

}  // namespace

LockRing::LockRing(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("LockRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void LockRing::SetFill(double fill) {
    fill = std::clamp(fill, 0.0, 1.0);
    if (fill == fill_) {
        return;
    }
    fill_ = fill;
    setVisible(fill_ > 0.0);
    if (fill_ > 0.0) {
        raise();
        update();
    }
}

void LockRing::Place() {
    const QWidget* window = parentWidget();
    const int side = std::max(kLeast, int(std::min(window->width(), window->height()) * kShare));
    setGeometry((window->width() - side) / 2, (window->height() - side) / 2, side, side);
}

void LockRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = width();
    const double pen = side / 8.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawEllipse(rect());
    const QRectF track = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 70), pen * 0.8));
    painter.drawEllipse(track);
    painter.setPen(QPen(QColor(255, 255, 255), pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
    painter.drawArc(track, 90 * 16, -int(fill_ * 360 * 16));
}
