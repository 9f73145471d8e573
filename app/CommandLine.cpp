#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <algorithm>

namespace {

const auto kHelp = QStringLiteral("help");
const auto kVersion = QStringLiteral("version");
const auto kInProgramFolder = QStringLiteral("in-program-folder");

// The options of Qt's windows that take a value, and those that take none. The
// program leaves them to QApplication, which takes them out of its arguments.
constexpr const char* kQtValues[] = {"platform",
                                     "platformpluginpath",
                                     "platformtheme",
                                     "plugin",
                                     "qwindowgeometry",
                                     "qwindowicon",
                                     "qwindowtitle",
                                     "display",
                                     "geometry",
                                     "title",
                                     "name",
                                     "style",
                                     "stylesheet",
                                     "session",
                                     "visual"};
constexpr const char* kQtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

QString Dashed(const char* name) {
    return QStringLiteral("--") + QLatin1String(name);
}

// A mode's option as the usage writes it: "--json", "--player NAME".
QString Flagged(const CommandFlag& flag) {
    return flag.value == nullptr ? Dashed(flag.name)
                                 : Dashed(flag.name) + ' ' + QLatin1String(flag.value);
}

QString Synopsis(const CommandMode& mode) {
    QString line =
        QStringLiteral("pomilo ") + Dashed(mode.name) + ' ' + QLatin1String(mode.operands);
    for (const CommandFlag& flag : mode.flags) {
        line += QStringLiteral(" [") + Flagged(flag) + ']';
    }
    return line;
}

// One option and its help, the help beginning in one column.
QString OptionLine(const QString& option, const char* help) {
    return QStringLiteral("  %1  %2\n").arg(option, -22).arg(QLatin1String(help));
}

}  // namespace

CommandLine::CommandLine(const QStringList& arguments, std::span<const CommandMode> modes)
    : modes_(modes) {
    QCommandLineParser parser;
    // "-platform xcb" as Qt writes its options: one option, not seven letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{QStringLiteral("h"), kHelp}, QString()});
    parser.addOption({{QStringLiteral("v"), kVersion}, QString()});
    parser.addOption({kInProgramFolder, QString()});
    for (const char* name : kQtValues) {
        parser.addOption({QLatin1String(name), QString(), QStringLiteral("value")});
    }
    for (const char* name : kQtFlags) {
        parser.addOption({QLatin1String(name), QString()});
    }
    QStringList flagNames;
    for (const CommandMode& mode : modes_) {
        parser.addOption({QLatin1String(mode.name), QString()});
        for (const CommandFlag& flag : mode.flags) {
            if (!flagNames.contains(QLatin1String(flag.name))) {
                flagNames.append(QLatin1String(flag.name));
                parser.addOption(flag.value == nullptr
                                     ? QCommandLineOption(QLatin1String(flag.name), QString())
                                     : QCommandLineOption(QLatin1String(flag.name), QString(),
                                                          QLatin1String(flag.value)));
            }
        }
    }
    if (!parser.parse(arguments)) {
        wanted_ = Wanted::Mistake;
        mistake_ = parser.errorText();
        mistake_.chop(mistake_.endsWith('.') ? 1 : 0);
        return;
    }
    if (parser.isSet(kHelp)) {
        wanted_ = Wanted::Help;
        return;
    }
    if (parser.isSet(kVersion)) {
        wanted_ = Wanted::Version;
        return;
    }
    inProgramFolder_ = parser.isSet(kInProgramFolder);
    operands_ = parser.positionalArguments();
    for (const CommandMode& mode : modes_) {
        if (!parser.isSet(QLatin1String(mode.name))) {
            continue;
        }
        if (mode_ != nullptr) {
            wanted_ = Wanted::Mistake;
            mistake_ = QStringLiteral("%1 and %2 cannot be used together")
                           .arg(Dashed(mode_->name), Dashed(mode.name));
            mode_ = nullptr;
            return;
        }
        mode_ = &mode;
    }
    for (const QString& name : flagNames) {
        if (!parser.isSet(name)) {
            continue;
        }
        const CommandFlag* own = nullptr;
        if (mode_ != nullptr) {
            const auto found = std::find_if(
                mode_->flags.begin(), mode_->flags.end(),
                [&name](const CommandFlag& flag) { return name == QLatin1String(flag.name); });
            own = found == mode_->flags.end() ? nullptr : &*found;
        }
        if (own == nullptr) {
            wanted_ = Wanted::Mistake;
            mistake_ =
                mode_ != nullptr
                    ? QStringLiteral("--%1 does not go with %2").arg(name, Dashed(mode_->name))
                    : QStringLiteral("--%1 goes with a command mode").arg(name);
            return;
        }
        flags_.append(name);
        if (own->value != nullptr) {
            values_.insert(name, parser.value(name));
        }
    }
    if (mode_ == nullptr) {
        if (!operands_.isEmpty()) {
            wanted_ = Wanted::Mistake;
            mistake_ = QStringLiteral("unexpected argument '%1'").arg(operands_.first());
        }
        return;
    }
    const auto count = operands_.size();
    if (count < mode_->fewestOperands) {
        wanted_ = Wanted::Mistake;
        mistake_ =
            QStringLiteral("%1 needs %2").arg(Dashed(mode_->name), QLatin1String(mode_->operands));
    } else if (mode_->mostOperands >= 0 && count > mode_->mostOperands) {
        wanted_ = Wanted::Mistake;
        mistake_ = QStringLiteral("unexpected argument '%1'").arg(operands_[mode_->mostOperands]);
    } else {
        wanted_ = Wanted::Mode;
    }
}

QString CommandLine::Usage() const {
    if (mode_ != nullptr) {
        return QStringLiteral("usage: ") + Synopsis(*mode_) + '\n';
    }
    QString usage = QStringLiteral("usage: pomilo [--in-program-folder]\n");
    for (const CommandMode& mode : modes_) {
        usage += QStringLiteral("       ") + Synopsis(mode) + '\n';
    }
    return usage + QStringLiteral("       pomilo --help | --version\n");
}

QString CommandLine::Help() const {
    QString help = QStringLiteral("usage: pomilo [--in-program-folder] [Qt's window options]\n");
    for (const CommandMode& mode : modes_) {
        help += QStringLiteral("       ") + Synopsis(mode) + '\n';
    }
    help += QStringLiteral(
        "       pomilo --help | --version\n\n"
        "Pomilo plays games of pictures and sounds over the whole screen, one key press or\n"
        "click at a time. Without a command mode it opens its windows (in Swedish).\n\n"
        "Options:\n");
    help += OptionLine(QStringLiteral("--in-program-folder"),
                       "Work in the program folder, so that the map shows its games.");
    help += OptionLine(QStringLiteral("-h, --help"), "Print this help and exit.");
    help += OptionLine(QStringLiteral("-v, --version"), "Print the version and exit.");
    for (const CommandMode& mode : modes_) {
        help += '\n' + Synopsis(mode) + QStringLiteral("\n  ") + QLatin1String(mode.help) + '\n';
        for (const CommandFlag& flag : mode.flags) {
            help += OptionLine(Flagged(flag), flag.help);
        }
        help += QStringLiteral("  Exit status: ") + QLatin1String(mode.exitCodes) + '\n';
    }
    return help + QStringLiteral("\nThe manual page: man pomilo.\n");
}

QString CommandLine::Version() {
    return QStringLiteral("pomilo " POMILO_VERSION "\n");
}

int CommandLine::Answer(QTextStream& out, QTextStream& err) const {
    switch (wanted_) {
        case Wanted::Help:
            out << Help();
            return 0;
        case Wanted::Version:
            out << Version();
            return 0;
        case Wanted::Mode:
            return mode_->run(CommandCall{operands_, flags_, values_, out, err});
        case Wanted::Mistake:
        case Wanted::Windows:
            break;
    }
    err << "pomilo: " << mistake_ << '\n' << Usage() << "Try 'pomilo --help' for more.\n";
    return 2;
}
