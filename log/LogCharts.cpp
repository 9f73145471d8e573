#include "log/LogCharts.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {

struct Chart {
    const char* title;
    const char* unit;
    QColor colour;
    // The session's value, or nothing when it has none (no accepted press).
    std::optional<double> (*value)(const SessionSummary&);
};

const Chart kCharts[LogCharts::kCount] = {
    {"Godtagna tryck per minut", "per minut", QColor(0x2e, 0x7d, 0x32),
     [](const SessionSummary& s) -> std::optional<double> { return s.PerMinute(); }},
    {"Median svarstid", "sekunder", QColor(0x15, 0x65, 0xc0),
     [](const SessionSummary& s) -> std::optional<double> {
         return s.medianMs < 0 ? std::nullopt : std::optional(s.medianMs / 1000.0);
     }},
    {"Andel avvisade tryck", "procent", QColor(0xc6, 0x28, 0x28),
     [](const SessionSummary& s) -> std::optional<double> {
         return s.accepted + s.refused == 0 ? std::nullopt : std::optional(100 * s.RefusedShare());
     }},
};

}  // namespace

LogCharts::LogCharts(QWidget* parent) : LogChartsView(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kCount; ++i) {
        auto* chart = new QChart();
        chart->setTitle(QString::fromUtf8(kCharts[i].title));
        chart->legend()->hide();
        chart->setMargins(QMargins(4, 2, 4, 2));
        chart->setAnimationOptions(QChart::NoAnimation);
        views_[i] = new QChartView(chart, this);
        views_[i]->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
        views_[i]->setRenderHint(QPainter::Antialiasing);
        views_[i]->setMinimumHeight(140);
        layout->addWidget(views_[i]);
    }
}

void LogCharts::Show(const std::vector<SessionSummary>& sessions) {
    for (int i = 0; i < kCount; ++i) {
        QChart* chart = views_[i]->chart();
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
        auto* series = new QLineSeries();
        series->setPointsVisible(true);
        series->setPen(QPen(kCharts[i].colour, 2));
        series->setColor(kCharts[i].colour);
        QList<QPointF> points;
        double top = 0;
        for (const SessionSummary& s : sessions) {
            if (const std::optional<double> value = kCharts[i].value(s)) {
                points.append(QPointF(s.started.toMSecsSinceEpoch(), *value));
                top = std::max(top, *value);
            }
        }
        series->replace(points);
        chart->addSeries(series);

        auto* time = new QDateTimeAxis();
        time->setFormat(QStringLiteral("d/M"));
        time->setTickCount(std::clamp(static_cast<int>(points.size()), 2, 8));
        if (!points.isEmpty()) {
            // A day on each side, so that one session still makes a chart.
            const qint64 day = 24 * 3600 * 1000;
            time->setRange(QDateTime::fromMSecsSinceEpoch(qint64(points.front().x()) - day),
                           QDateTime::fromMSecsSinceEpoch(qint64(points.back().x()) + day));
        }
        auto* values = new QValueAxis();
        values->setTitleText(QString::fromUtf8(kCharts[i].unit));
        values->setRange(0, top > 0 ? top * 1.1 : 1);
        values->setLabelFormat(QStringLiteral("%.1f"));
        chart->addAxis(time, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        series->attachAxis(time);
        series->attachAxis(values);
    }
}

QList<QPointF> LogCharts::Points(int chart) const {
    const QList<QAbstractSeries*> series = views_[chart]->chart()->series();
    return series.isEmpty() ? QList<QPointF>() : static_cast<QLineSeries*>(series[0])->points();
}

void LogCharts::Render(int chart, QPainter& painter, const QRectF& area) const {
    // Laid out again at the area's shape, as wide as a window's chart, then back.
    QChart* shown = views_[chart]->chart();
    const QSizeF was = shown->size();
    const QSizeF laid(kRenderWidth, kRenderWidth * area.height() / area.width());
    shown->resize(laid);
    shown->scene()->render(&painter, area, QRectF(shown->pos(), laid));
    shown->resize(was);
}
