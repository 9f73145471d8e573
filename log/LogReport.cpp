#include "log/LogReport.h"

#include "log/LogChartsView.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

QStringList LogReport::Headings() {
    return {QStringLiteral("Datum och tid"),
            QStringLiteral("Spel"),
            QStringLiteral("Läge"),
            QStringLiteral("Minuter"),
            QStringLiteral("Godtagna"),
            QStringLiteral("Avvisade"),
            QStringLiteral("Median svarstid (s)")};
}

QStringList LogReport::Cells(const SessionSummary& s) {
    const QString game = QFileInfo(s.game).fileName();
    return {s.started.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
            game.isEmpty() ? s.game : game,
            PlayEvents::Name(s.mode),
            QString::number(s.Minutes(), 'f', 1),
            QString::number(s.accepted),
            QString::number(s.refused),
            s.medianMs < 0 ? QStringLiteral("–") : QString::number(s.medianMs / 1000.0, 'f', 1)};
}

bool LogReport::Write(const QString& path, const QString& player, QDate from, QDate to,
                      const std::vector<SessionSummary>& sessions, const LogChartsView& charts) {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(150);
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("Spellogg för %1").arg(player));
    pdf.setCreator(QStringLiteral("Pomilo"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return false;
    }
    const QRectF page = painter.viewport();
    QFont font = painter.font();
    font.setPointSizeF(10);
    QFont title = font;
    title.setPointSizeF(16);
    title.setBold(true);
    painter.setFont(title);
    double y = 0;
    const double titleLine = QFontMetricsF(title, &pdf).height();
    painter.drawText(QPointF(0, y + titleLine), QStringLiteral("Spellogg för %1").arg(player));
    y += titleLine * 1.6;
    painter.setFont(font);
    const QFontMetricsF metrics(font, &pdf);
    const double line = metrics.height() * 1.3;
    painter.drawText(QPointF(0, y + line),
                     QStringLiteral("Period: %1 – %2, %3 pass")
                         .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                         .arg(sessions.size()));
    y += line * 2;

    // The charts first, on the first page.
    const double chartHeight = page.height() / 4.5;
    for (int i = 0; i < LogChartsView::kCount; ++i) {
        charts.Render(i, painter, QRectF(0, y, page.width(), chartHeight));
        y += chartHeight + line / 2;
    }

    // Then the table, over as many pages as it takes.
    const double widths[] = {0.19, 0.24, 0.1, 0.09, 0.11, 0.11, 0.16};
    // The headings may take two lines; a cell is cut short to one.
    const auto row = [&](const QStringList& cells, bool heading) {
        const double height = heading ? 2 * line : line;
        if (y + height > page.height()) {
            pdf.newPage();
            y = 0;
        }
        QFont shown = font;
        shown.setBold(heading);
        painter.setFont(shown);
        double x = 0;
        for (int c = 0; c < cells.size(); ++c) {
            const double w = widths[c] * page.width();
            const QRectF box(x, y, w - 4, height);
            if (heading) {
                painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, cells[c]);
            } else {
                painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                                 metrics.elidedText(cells[c], Qt::ElideRight, w - 4));
            }
            x += w;
        }
        y += height;
    };
    row(Headings(), true);
    for (const SessionSummary& s : sessions) {
        row(Cells(s), false);
    }
    return painter.end();
}
