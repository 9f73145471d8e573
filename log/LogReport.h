#pragma once

#include "log/SessionSummary.h"

#include <QDate>
#include <QString>
#include <vector>

class LogChartsView;

// The log's report for a meeting with the child's team: a PDF on A4 pages with the
// player, the period, the table of sessions and the three charts.
class LogReport {
public:
    // Writes the report to `path`; false when the file could not be written.
    static bool Write(const QString& path, const QString& player, QDate from, QDate to,
                      const std::vector<SessionSummary>& sessions, const LogChartsView& charts);

    // The texts of a session's row in the list and the report: date and time,
    // game, minutes, accepted, refused, median response time in seconds.
    static QStringList Cells(const SessionSummary& session);
    static QStringList Headings();
};
