#pragma once

#include "check/LibraryCheck.h"

#include <QByteArray>
#include <QString>

// What the command line prints of a library check.
class CheckReport {
public:
    // A line per finding ("ERROR", "WARNING" or "INFO", the path, the message),
    // then the summary line.
    static QString Text(const LibraryCheck::Result& result);
    // The same findings and counts as a JSON object.
    static QByteArray Json(const LibraryCheck::Result& result);
    // "Checked 5 folders and 30 files: 1 error, 2 warnings, 3 notes."
    static QString Summary(const LibraryCheck::Result& result);
    // The exit status: 1 when there is an error, otherwise 0.
    static int ExitCode(const LibraryCheck::Result& result);
    // A count with its word, `one` (UTF-8) for one and `many` otherwise: "1 error",
    // "3 notes".
    static QString Counted(int count, const char* one, const char* many);
};
