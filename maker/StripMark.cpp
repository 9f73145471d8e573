#include "maker/StripMark.h"

#include <QPainter>
#include <QPixmap>

QIcon StripMark::Icon(const QImage& thumbnail, bool sound, QSize size, qreal ratio) {
    if (!sound) {
        return thumbnail.isNull() ? QIcon() : QIcon(QPixmap::fromImage(thumbnail));
    }
    QPixmap canvas(size * ratio);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!thumbnail.isNull()) {
        const QSizeF drawn = thumbnail.deviceIndependentSize();
        painter.drawImage(
            QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2),
            thumbnail);
    }
    const qreal diameter = size.height() * 0.42;
    const QRectF mark(size.width() - diameter - 2, size.height() - diameter - 2, diameter,
                      diameter);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(20, 90, 200));
    painter.drawEllipse(mark);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qRound(diameter * 0.7));
    painter.setFont(font);
    painter.drawText(mark, Qt::AlignCenter, QString(QChar(0x266A)));  // a note
    painter.end();
    return QIcon(canvas);
}
