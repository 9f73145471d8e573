#pragma once

#include <QString>

// One thing the library check found in a game folder.
struct CheckFinding {
    // Worst first.
    enum class Severity { Error, Warning, Info };

    Severity severity = Severity::Info;
    QString folder;       // the folder it belongs to, a full path
    QString path;         // the file or folder it is about, a full path
    QString code;         // a short fixed name of the kind of finding
    QString message;      // in English, for the command line
    QString explanation;  // in Swedish: what play will show and how to mend it

    // "ERROR", "WARNING" or "INFO".
    static QString SeverityName(Severity severity);
};
