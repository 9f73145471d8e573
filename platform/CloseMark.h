#pragma once

#include <QLabel>

// The close mark of the full-screen windows: a red bold "X", right-justified in a
// box 72 pixels wide and 120 high whose right edge lies on the window's right
// edge and whose top lies 24 pixels above the client area. It has no background
// of its own. A left click on it reports Click.
class CloseMark : public QLabel {
    Q_OBJECT

public:
    explicit CloseMark(QWidget* window);

    // Puts the mark in the top right corner of its window; call it on every resize.
    void Place();

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
