#pragma once

#include "platform/ColorNames.h"

#include <QWidget>

// The scanning frame of the picture choice: a thick border in a colour, drawn
// over the pane it frames. It takes no clicks: they reach the pane below it.
class ScanFrame : public QWidget {
    Q_OBJECT

public:
    // The border's width in points.
    static constexpr int kThickness = 12;

    explicit ScanFrame(QWidget* window);

    // Frames `pane` (a place in the window) in the colour that `colorName` names;
    // a name that is no colour gives red.
    void Frame(const QRect& pane, const QString& colorName);
    QColor Color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};
