#pragma once

#include "log/LogChartsView.h"

#include <array>

class QChartView;

// The log's charts drawn with Qt Charts.
class LogCharts : public LogChartsView {
    Q_OBJECT

public:
    explicit LogCharts(QWidget* parent = nullptr);

    void Show(const std::vector<SessionSummary>& sessions) override;
    QList<QPointF> Points(int chart) const override;
    void Render(int chart, QPainter& painter, const QRectF& area) const override;

private:
    // The width in points that a chart is laid out at for a page.
    static constexpr double kRenderWidth = 640;

    std::array<QChartView*, kCount> views_{};
};
