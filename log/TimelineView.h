#pragma once

#include "log/Timeline.h"

#include <QWidget>

// A session's timeline: the pictures as bands in turn along the time, the presses
// as marks over them. An accepted press is a green disc above the middle, a refused
// one a red cross below it, a timed advance a blue triangle on the middle line.
class TimelineView : public QWidget {
    Q_OBJECT

public:
    explicit TimelineView(QWidget* parent = nullptr);

    void Show(Timeline timeline);
    const Timeline& Shown() const { return timeline_; }

    // Draws the timeline into `area` of a painter.
    void Paint(QPainter& painter, const QRectF& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Timeline timeline_;
};
