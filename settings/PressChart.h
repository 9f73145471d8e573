#pragma once

#include "settings/PressRecording.h"

#include <QWidget>

// The press test's drawing: one column for each press, its bar as high as the
// press was held, with the time held under it and, between the columns, the gap
// since the release before. A bounce is drawn in orange and marked "studs". Clicks
// pass through to the window, which records them as presses.
class PressChart : public QWidget {
    Q_OBJECT

public:
    explicit PressChart(QWidget* parent = nullptr);

    void SetPresses(const QList<PressRecording::Press>& presses);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<PressRecording::Press> presses_;
};
