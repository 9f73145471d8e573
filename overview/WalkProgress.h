#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class CursorList;
class QLabel;

// A small window that tells how many folders a walk has found so far. It lives as
// long as the walk and shows itself only when the walk takes longer than half a
// second; the walk's event handling keeps it up to date.
class WalkProgress : public QWidget {
    Q_OBJECT

public:
    explicit WalkProgress(const CursorList& found, QWidget* parent = nullptr);

private:
    void Tick();

    const CursorList& found_;
    QElapsedTimer clock_;
    QTimer timer_;
    QLabel* count_;
};
