#pragma once

#include <QString>

class QTextStream;

// The command line of the library check: pomilo --check DIR [--json] [--deep]. It
// runs without a display and without windows.
class CheckCommand {
public:
    // Checks `folder` (decoding every picture and reading every sound through when
    // `deep`), prints its findings to `out` (as JSON when `json`) and what keeps it
    // from running to `err`. Returns the exit status: 0 without an error, 1 with
    // one, 2 when the check could not run.
    static int Run(const QString& folder, bool json, bool deep, QTextStream& out, QTextStream& err);
};
