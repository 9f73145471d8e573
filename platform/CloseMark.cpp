#include "platform/CloseMark.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

constexpr int kMarkWidth = 72;
constexpr int kMarkHeight = 120;
constexpr int kMarkTop = -24;
constexpr int kMarkFontPixels = 93;

}  // namespace

CloseMark::CloseMark(QWidget* window) : QLabel(QStringLiteral("X"), window) {
    setObjectName(QStringLiteral("Label1"));
    QFont font = QApplication::font();
    font.setPixelSize(kMarkFontPixels);
    font.setBold(true);
    setFont(font);
    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    setPalette(red);
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    resize(kMarkWidth, kMarkHeight);
    hide();
}

void CloseMark::Place() {
    move(parentWidget()->width() - kMarkWidth, kMarkTop);
}

void CloseMark::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void CloseMark::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit Click();
    }
}
