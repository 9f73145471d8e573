#pragma once

#include <QString>

class QTextStream;

// The session log's export from the command line, without a display:
// pomilo --export-log FILE.csv [--player NAME] [--since YYYY-MM-DD]. It writes the
// events of the sessions asked for as CSV (LogCsv) and exits 0 when it wrote the
// file, 1 when there was nothing to export (no log, or no session that the
// options take; no file is written then) and 2 on an error.
class ExportLogCommand {
public:
    // The log of this user's program folder: beside "Pomilo.ini" in the program's
    // own folder when the user may write there, else in the user's own folder.
    static QString DefaultLog();

    // Exports to `file` the sessions of `player` (all players' when it is null) since
    // the day `since` (YYYY-MM-DD; every day when it is null) from the log file `log`;
    // reports to `out` and `err`. The exit status.
    static int Run(const QString& file, const QString& player, const QString& since,
                   const QString& log, QTextStream& out, QTextStream& err);
};
