#pragma once

#include "log/LogStore.h"

#include <QString>

class QIODevice;

// The session log as CSV: UTF-8, a header row, lines ended by CR LF, one row per
// event with the columns session, player, game, mode, started, time_ms, event,
// device, input, outcome, reason, picture, response_ms, hold_ms. A field holding a
// comma, a quote, a line break or blanks at an end is quoted, its quotes doubled;
// every other field stands as it is.
class LogCsv {
public:
    static QString Header();
    static QString Line(const LogStore::Row& row);
    static QString Field(const QString& text);

    // Writes the header and the rows that the filter takes to `out`; how many rows,
    // -1 when the log could not be read or `out` not written.
    static qint64 Write(const LogStore& store, const LogStore::Filter& filter, QIODevice& out);
};
