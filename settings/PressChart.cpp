#include "settings/PressChart.h"

#include <QPainter>
#include <algorithm>

namespace {

// Room for the texts above and below the bars.
constexpr int kTextRow = 16;
// A bar is never drawn lower than this, so that a very short press still shows.
constexpr int kLeastBar = 3;
const QColor kPress(40, 110, 200);
const QColor kBounce(235, 120, 0);
const QColor kHeld(140, 190, 240);

}  // namespace

PressChart::PressChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PressChart"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void PressChart::SetPresses(const QList<PressRecording::Press>& presses) {
    presses_ = presses;
    update();
}

void PressChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Room for the ten presses asked for and the bounces among them.
    const int columns = std::max<int>(PressRecording::kWanted, presses_.size());
    const int column = width() / columns;
    const int top = kTextRow + 4;
    const int bottom = height() - kTextRow - 4;
    qint64 longest = 1;
    for (const PressRecording::Press& press : presses_) {
        longest = std::max(longest, press.up < 0 ? 1 : press.Held());
    }
    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);
    for (int i = 0; i < presses_.size(); ++i) {
        const PressRecording::Press& press = presses_[i];
        const int left = i * column + column / 4;
        const int barWidth = column / 2;
        const bool held = press.up < 0;
        const int bar =
            held ? bottom - top : std::max<int>(kLeastBar, (bottom - top) * press.Held() / longest);
        painter.fillRect(QRect(left, bottom - bar, barWidth, bar),
                         held ? kHeld : (press.bounce ? kBounce : kPress));
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect below(i * column, bottom + 2, column, kTextRow);
        painter.drawText(below, Qt::AlignCenter,
                         held ? QStringLiteral("...") : QStringLiteral("%1 ms").arg(press.Held()));
        if (i > 0 && presses_[i - 1].up >= 0) {
            // The gap since the release before, over the line between the columns.
            const QRect gap(i * column - column / 2, 2, column, kTextRow);
            painter.setPen(press.bounce ? kBounce : palette().color(QPalette::Mid));
            painter.drawText(gap, Qt::AlignCenter,
                             QStringLiteral("%1").arg(press.down - presses_[i - 1].up));
        }
        if (press.bounce) {
            painter.setPen(kBounce);
            painter.drawText(QRect(i * column, bottom - bar - kTextRow, column, kTextRow),
                             Qt::AlignCenter, QStringLiteral("studs"));
        }
    }
}
