#pragma once

#include "log/SessionSummary.h"

#include <QWidget>
#include <array>
#include <vector>

class QChart;
class QChartView;
class QPainter;

// The log's three charts over the sessions shown, one point per session: accepted
// presses per minute, the median response time, and the share of presses refused.
class LogCharts : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCount = 3;

    explicit LogCharts(QWidget* parent = nullptr);

    void Show(const std::vector<SessionSummary>& sessions);

    // The points of chart `chart` (0 to 2): the session's start in milliseconds
    // since the epoch, and the value.
    QList<QPointF> Points(int chart) const;
    // Draws chart `chart` into `area` of a painter (a page of the report).
    void Render(int chart, QPainter& painter, const QRectF& area) const;

private:
    // The width in points that a chart is laid out at for a page.
    static constexpr double kRenderWidth = 640;

    std::array<QChartView*, kCount> views_{};
};
