#pragma once

#include <QObject>
#include <QStringList>

class PlayWindow;

// What the start window says of a learned switch that was not plugged in as a game
// opened (the game then plays from every device): once the game has closed, and
// once for each switch while the program runs.
class SwitchNote : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Listens to a play window that is about to open.
    void Watch(PlayWindow& window);
    // The message about the switch that the game missed, if it has not been given.
    void Tell();

private:
    QString missing_;
    QStringList told_;
};
