#pragma once

#include "log/LogStore.h"

#include <QObject>
#include <QString>
#include <functional>

class PlayEvents;

// Turns what play tells (PlayEvents) into the log's ops, handed to `sink` (the
// writer's Add): a session with the player of the moment it began, its events and
// its end. It lives while the log is on.
class SessionRecorder : public QObject {
    Q_OBJECT

public:
    using Sink = std::function<void(LogStore::Op)>;

    // `player` gives the player's name when a session begins.
    SessionRecorder(PlayEvents& events, Sink sink, std::function<QString()> player,
                    QObject* parent = nullptr);
};
