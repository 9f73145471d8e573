#pragma once

#include "library/PlayEvents.h"

#include <QString>
#include <vector>

// A session laid out in time, as its timeline shows it: each picture a band from
// its showing to the next picture (or the session's end), each press, click,
// button and timed advance a mark.
struct Timeline {
    struct Band {
        qint64 from;
        qint64 to;
        QString picture;
    };
    struct Mark {
        qint64 at;
        PlayEvents::Kind kind;
        PlayEvents::Outcome outcome;
        // What it was: the key or button, and why it was refused.
        QString text;
    };

    std::vector<Band> bands;
    std::vector<Mark> marks;
    qint64 length = 0;  // the session's length, at least its last event

    static Timeline Of(const std::vector<PlayEvents::Event>& events, qint64 durationMs);
};
