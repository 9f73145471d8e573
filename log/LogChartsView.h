#pragma once

#include "log/SessionSummary.h"

#include <QList>
#include <QPointF>
#include <QWidget>
#include <vector>

class QPainter;

// The log's three charts over the sessions shown, one point per session: accepted
// presses per minute, the median response time, and the share of presses refused.
// Made by the charts module (ChartsModule).
class LogChartsView : public QWidget {
public:
    static constexpr int kCount = 3;

    using QWidget::QWidget;

    virtual void Show(const std::vector<SessionSummary>& sessions) = 0;

    // The points of chart `chart` (0 to 2): the session's start in milliseconds
    // since the epoch, and the value.
    virtual QList<QPointF> Points(int chart) const = 0;
    // Draws chart `chart` into `area` of a painter (a page of the report).
    virtual void Render(int chart, QPainter& painter, const QRectF& area) const = 0;
};
