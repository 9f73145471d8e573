#pragma once

#include "library/PlayEvents.h"

#include <QDateTime>
#include <QString>
#include <vector>

// One logged session summed up, as the list and the charts of the log show it.
struct SessionSummary {
    qint64 id = 0;
    QString player;
    QString game;
    PlayEvents::Mode mode = PlayEvents::Mode::Bildspel;
    QDateTime started;
    qint64 durationMs = 0;
    // How it ended ("esc", "mark", "window"); empty when the program was stopped.
    QString how;
    int accepted = 0;      // presses, clicks and buttons that counted
    int refused = 0;       // those that did not
    qint64 medianMs = -1;  // of the accepted presses' response times; -1 for none

    double Minutes() const { return durationMs / 60000.0; }
    // Accepted presses per minute of play; 0 for a session shorter than a second.
    double PerMinute() const;
    // The refused part of all presses, 0 to 1; 0 without presses.
    double RefusedShare() const;

    // The middle value (the mean of the two middle ones for an even count); -1 for
    // none.
    static qint64 Median(std::vector<qint64> values);
};
