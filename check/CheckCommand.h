#pragma once

#include <QStringList>

class QTextStream;

// The command line of the library check: pomilo --check DIR [--json] [--deep]. It
// runs without a display and without windows.
class CheckCommand {
public:
    // Whether the program's arguments (the program first) ask for the check.
    static bool Wanted(const QStringList& arguments);

    // Runs the check that the arguments ask for, prints its findings to `out` and
    // what keeps it from running to `err`. Returns the exit status: 0 without an
    // error, 1 with one, 2 when the check could not run.
    static int Run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
