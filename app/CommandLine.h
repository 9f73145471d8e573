#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <span>

class QTextStream;

// What a command mode is given to run: the operands after its option (its folder,
// its files) and the options of its own that were set.
struct CommandCall {
    QStringList operands;
    QStringList options;             // names without dashes: "json", "deep"
    QHash<QString, QString> values;  // of the options set that take a value
    QTextStream& out;
    QTextStream& err;

    bool Has(const char* option) const { return options.contains(QLatin1String(option)); }
    // The value of an option that takes one; a null string when it was not given.
    QString Value(const char* option) const { return values.value(QLatin1String(option)); }
};

// An option of a command mode, such as --json of --check, or --player NAME of
// --export-log, which takes a value.
struct CommandFlag {
    const char* name;
    const char* help;
    const char* value = nullptr;  // the value's name in the usage, for an option that takes one
};

// A mode of the command line that runs without a display and without windows:
// one row of the program's table (app/CommandModes). The mode's option takes no
// value; its operands are the arguments that are no option, in any place.
struct CommandMode {
    const char* name;      // the option without dashes: "check"
    const char* operands;  // as the usage writes them: "DIR FILE..."
    int fewestOperands;
    int mostOperands;  // -1: no limit
    std::span<const CommandFlag> flags;
    const char* help;
    const char* exitCodes;
    int (*run)(const CommandCall& call);
};

// The program's command line. Without a mode the program opens its windows; the
// options of Qt's windows ("-platform xcb", "-style Fusion") are taken and left to
// Qt. --help and --version answer, and a mistake is told, without a display.
class CommandLine {
public:
    enum class Wanted { Windows, Help, Version, Mode, Mistake };

    // `arguments` with the program first.
    CommandLine(const QStringList& arguments, std::span<const CommandMode> modes);

    Wanted What() const { return wanted_; }

    // "--in-program-folder": the program makes its program folder the current
    // folder before its windows open, so the map at start walks its games. The
    // desktop entry starts it so, since a desktop entry cannot name a folder of the
    // user's own to start in.
    bool InProgramFolder() const { return inProgramFolder_; }

    // The mode asked for (with Wanted::Mode, and with a mistake in its use).
    const CommandMode* Mode() const { return mode_; }
    const QStringList& Operands() const { return operands_; }
    const QStringList& Flags() const { return flags_; }

    // What is wrong, one line without a full stop at its end (Wanted::Mistake).
    const QString& Mistake() const { return mistake_; }

    // The usage lines: of the mode used wrongly, or of every way to start.
    QString Usage() const;
    // What --help prints: every way to start, every option, the exit codes.
    QString Help() const;
    // What --version prints.
    static QString Version();

    // Answers what was asked for, other than the windows: prints the help or the
    // version to `out` (exit status 0), a mistake with the usage to `err` (2), or
    // runs the mode asked for (its own exit status).
    int Answer(QTextStream& out, QTextStream& err) const;

private:
    std::span<const CommandMode> modes_;
    Wanted wanted_ = Wanted::Windows;
    bool inProgramFolder_ = false;
    const CommandMode* mode_ = nullptr;
    QStringList operands_;
    QStringList flags_;
    QHash<QString, QString> values_;
    QString mistake_;
};
