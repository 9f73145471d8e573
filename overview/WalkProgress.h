#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

class CursorList;
class QLabel;

// A small window that tells what a walk is doing: the folder it has come to and
// how many folders it has found so far. It lives as long as the walk and shows
// itself only when the walk takes longer than half a second; the walk's event
// handling keeps it up to date.
class WalkProgress : public QWidget {
    Q_OBJECT

public:
    explicit WalkProgress(const CursorList& found, QWidget* parent = nullptr);

private:
    void Tick();

    const CursorList& found_;
    QString folder_;  // the folder found last, which the walk reads next
    QElapsedTimer clock_;
    QTimer timer_;
    QLabel* folderLine_;
    QLabel* count_;
};
