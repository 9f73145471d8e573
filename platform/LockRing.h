#pragma once

#include <QWidget>

// The ring over the picture of a locked game that fills while the adult holds Esc:
// a dark disc with a light arc from the top, clockwise, for the part of the hold
// that has passed. It lets every click through to the picture under it.
class LockRing : public QWidget {
    Q_OBJECT

public:
    explicit LockRing(QWidget* window);

    double Fill() const { return fill_; }
    // Shows the ring filled by `fill` (0 to 1); hidden at 0.
    void SetFill(double fill);
    // Puts the ring in the middle of its window; call it on every resize.
    void Place();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fill_ = 0.0;
};
