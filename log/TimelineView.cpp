#include "log/TimelineView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

const QColor kBands[] = {QColor(0xe3, 0xf2, 0xfd), QColor(0xff, 0xf3, 0xe0)};
const QColor kAccepted(0x2e, 0x7d, 0x32);
const QColor kRefused(0xc6, 0x28, 0x28);
const QColor kTimed(0x15, 0x65, 0xc0);

// A round step of the time axis, in seconds, for about `ticks` ticks over `length` ms.
int Step(qint64 length, int ticks) {
    const double seconds = length / 1000.0 / std::max(ticks, 1);
    for (const int step : {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600}) {
        if (step >= seconds) {
            return step;
        }
    }
    return 3600;
}

}  // namespace

TimelineView::TimelineView(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(160);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TimelineView::Show(Timeline timeline) {
    timeline_ = std::move(timeline);
    update();
}

void TimelineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, rect());
}

void TimelineView::Paint(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    const QRectF strip = area.adjusted(8, line * 1.6, -8, -line * 1.8);
    if (timeline_.length <= 0 || strip.width() <= 0 || strip.height() <= 0) {
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Välj ett pass i listan."));
        painter.restore();
        return;
    }
    const auto x = [&](qint64 ms) { return strip.left() + strip.width() * ms / timeline_.length; };

    // The legend.
    const double r = std::max(3.0, line / 4);
    double at = area.left() + 8;
    const double legendY = area.top() + line * 0.7;
    const auto legend = [&](const QColor& colour, const QString& text, int shape) {
        painter.setPen(QPen(colour, 2));
        painter.setBrush(colour);
        const QPointF p(at + r, legendY);
        if (shape == 0) {
            painter.drawEllipse(p, r, r);
        } else if (shape == 1) {
            painter.drawLine(p + QPointF(-r, -r), p + QPointF(r, r));
            painter.drawLine(p + QPointF(-r, r), p + QPointF(r, -r));
        } else {
            painter.drawPolygon(
                QPolygonF({p + QPointF(0, -r), p + QPointF(r, r), p + QPointF(-r, r)}));
        }
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPointF(at + 3 * r, legendY + metrics.ascent() / 2.5), text);
        at += 3 * r + metrics.horizontalAdvance(text) + 2 * line;
    };
    legend(kAccepted, QStringLiteral("godtaget tryck"), 0);
    legend(kRefused, QStringLiteral("avvisat tryck"), 1);
    legend(kTimed, QStringLiteral("tidsstyrd bild"), 2);

    // The pictures.
    for (size_t i = 0; i < timeline_.bands.size(); ++i) {
        const Timeline::Band& band = timeline_.bands[i];
        const QRectF box(QPointF(x(band.from), strip.top()), QPointF(x(band.to), strip.bottom()));
        painter.fillRect(box, kBands[i % 2]);
        if (box.width() > line * 3) {
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(box.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop,
                             metrics.elidedText(band.picture, Qt::ElideRight, box.width() - 4));
        }
    }
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(strip);

    // The time in seconds under it.
    const int step = Step(timeline_.length, static_cast<int>(strip.width() / (line * 4)));
    painter.setPen(palette().color(QPalette::Text));
    for (qint64 s = 0; s * 1000 <= timeline_.length; s += step) {
        const double tx = x(s * 1000);
        painter.drawLine(QPointF(tx, strip.bottom()), QPointF(tx, strip.bottom() + line / 3));
        const QString label =
            s >= 60 ? QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'))
                    : QStringLiteral("%1 s").arg(s);
        painter.drawText(
            QPointF(tx - metrics.horizontalAdvance(label) / 2, strip.bottom() + line * 1.4), label);
    }

    // The presses.
    const double middle = strip.center().y();
    const double mark = std::clamp(strip.height() / 14, 3.0, line / 2);
    for (const Timeline::Mark& m : timeline_.marks) {
        const double mx = x(m.at);
        if (m.kind == PlayEvents::Kind::Timed) {
            painter.setPen(QPen(kTimed, 1.5));
            painter.setBrush(kTimed);
            painter.drawPolygon(
                QPolygonF({QPointF(mx, middle - mark), QPointF(mx + mark, middle + mark),
                           QPointF(mx - mark, middle + mark)}));
        } else if (m.outcome == PlayEvents::Outcome::Accepted) {
            painter.setPen(QPen(kAccepted, 1.5));
            painter.setBrush(kAccepted);
            painter.drawEllipse(QPointF(mx, middle - strip.height() / 4), mark, mark);
        } else {
            painter.setPen(QPen(kRefused, 2.5));
            const QPointF c(mx, middle + strip.height() / 4);
            painter.drawLine(c + QPointF(-mark, -mark), c + QPointF(mark, mark));
            painter.drawLine(c + QPointF(-mark, mark), c + QPointF(mark, -mark));
        }
    }
    painter.restore();
}
