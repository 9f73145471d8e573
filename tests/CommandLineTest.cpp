#include "app/CommandLine.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// What a mode was run with, as its runner saw it.
QStringList ranWith;

int Record(const CommandCall& call) {
    ranWith = QStringList{QStringLiteral("ran")} + call.operands + call.options;
    for (const QString& option : call.options) {
        if (call.values.contains(option)) {
            ranWith.append(option + '=' + call.values.value(option));
        }
    }
    call.out << "out";
    return 7;
}

constexpr CommandFlag kCheckFlags[] = {{"json", "as JSON"}, {"deep", "decode all"}};
constexpr CommandFlag kExportFlags[] = {{"player", "one player", "NAME"},
                                        {"since", "from a day", "YYYY-MM-DD"}};
constexpr CommandMode kModes[] = {
    {"check", "DIR", 1, 1, kCheckFlags, "Checks.", "0, 1 or 2.", &Record},
    {"make-game", "DIR FILE...", 2, -1, {}, "Makes.", "0, 1 or 2.", &Record},
    {"export-log", "FILE.csv", 1, 1, kExportFlags, "Exports.", "0, 1 or 2.", &Record},
};

struct Answer {
    int status;
    QString out;
    QString err;
};

Answer AnswerTo(const CommandLine& line) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    ranWith.clear();
    const int status = line.Answer(outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

CommandLine Line(const QStringList& arguments) {
    return CommandLine(QStringList{QStringLiteral("pomilo")} + arguments, kModes);
}

TEST(CommandLine, OptionsAndOperandsStandInAnyOrder) {
    const struct {
        QStringList arguments;
        QStringList ran;
    } cases[] = {
        {{"--check", "DIR"}, {"ran", "DIR"}},
        {{"--check", "--deep", "DIR"}, {"ran", "DIR", "deep"}},
        {{"--deep", "DIR", "--check", "--json"}, {"ran", "DIR", "json", "deep"}},
        {{"DIR", "--json", "--check"}, {"ran", "DIR", "json"}},
        {{"-check", "DIR"}, {"ran", "DIR"}},
        {{"--make-game", "Spel", "a.jpg", "a.wav", "b.jpg"},
         {"ran", "Spel", "a.jpg", "a.wav", "b.jpg"}},
        {{"Spel", "a.jpg", "--make-game"}, {"ran", "Spel", "a.jpg"}},
        // After "--" a name that begins with dashes is a name.
        {{"--make-game", "--", "Spel", "--odd.jpg"}, {"ran", "Spel", "--odd.jpg"}},
        // An option's value is its own, whatever it looks like.
        {{"--player", "Bo --", "--export-log", "ut.csv"},
         {"ran", "ut.csv", "player", "player=Bo --"}},
        {{"--export-log", "ut.csv", "--since=2026-03-02", "--player", ""},
         {"ran", "ut.csv", "player", "since", "player=", "since=2026-03-02"}},
    };
    for (const auto& c : cases) {
        const CommandLine line = Line(c.arguments);
        ASSERT_EQ(line.What(), CommandLine::Wanted::Mode) << c.arguments.join(' ').toStdString();
        const Answer answer = AnswerTo(line);
        EXPECT_EQ(answer.status, 7);
        EXPECT_EQ(ranWith, c.ran) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(answer.err, QString());
    }
}

TEST(CommandLine, WindowsTakeTheirOwnOptionAndLeaveQtItsOwn) {
    const struct {
        QStringList arguments;
        bool inProgramFolder;
    } cases[] = {
        {{}, false},
        {{"--in-program-folder"}, true},
        {{"-platform", "xcb", "--in-program-folder", "-style", "Fusion"}, true},
        {{"--style=Fusion", "-reverse"}, false},
    };
    for (const auto& c : cases) {
        const CommandLine line = Line(c.arguments);
        EXPECT_EQ(line.What(), CommandLine::Wanted::Windows) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.InProgramFolder(), c.inProgramFolder) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, HelpAndVersionPrintToStandardOutputAndExitZero) {
    for (const QStringList& arguments :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--check", "--help"}}) {
        const Answer help = AnswerTo(Line(arguments));
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, QString());
        for (const char* part :
             {"pomilo --check DIR [--json] [--deep]", "pomilo --make-game DIR FILE...",
              "--in-program-folder", "--version", "--json", "Exit status: "}) {
            EXPECT_TRUE(help.out.contains(QLatin1String(part))) << part;
        }
        EXPECT_TRUE(ranWith.isEmpty());
    }
    for (const QStringList& arguments : {QStringList{"--version"}, QStringList{"-v"}}) {
        const Answer version = AnswerTo(Line(arguments));
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, QStringLiteral("pomilo " POMILO_VERSION "\n"));
    }
}

TEST(CommandLine, AMistakeIsToldWithTheUsageOnStandardErrorAndExitsTwo) {
    const struct {
        QStringList arguments;
        const char* mistake;
        const char* usage;  // the first usage line
    } cases[] = {
        {{"--fast"}, "Unknown option 'fast'", "usage: pomilo [--in-program-folder]"},
        {{"--check", "DIR", "--fast"},
         "Unknown option 'fast'",
         "usage: pomilo [--in-program-folder]"},
        {{"-style"}, "Missing value after '-style'", "usage: pomilo [--in-program-folder]"},
        {{"--in-program-folder=no"},
         "Unexpected value after '--in-program-folder'",
         "usage: pomilo [--in-program-folder]"},
        {{"in-program-folder"},
         "unexpected argument 'in-program-folder'",
         "usage: pomilo [--in-program-folder]"},
        {{"--json"}, "--json goes with a command mode", "usage: pomilo [--in-program-folder]"},
        {{"--check"}, "--check needs DIR", "usage: pomilo --check DIR [--json] [--deep]"},
        {{"--check", "A", "B"},
         "unexpected argument 'B'",
         "usage: pomilo --check DIR [--json] [--deep]"},
        {{"--make-game", "Spel"},
         "--make-game needs DIR FILE...",
         "usage: pomilo --make-game DIR FILE..."},
        {{"--make-game", "Spel", "a.jpg", "--json"},
         "--json does not go with --make-game",
         "usage: pomilo --make-game DIR FILE..."},
        {{"--check", "DIR", "--make-game", "a.jpg"},
         "--check and --make-game cannot be used together",
         "usage: pomilo [--in-program-folder]"},
        {{"--export-log"},
         "--export-log needs FILE.csv",
         "usage: pomilo --export-log FILE.csv [--player NAME] [--since YYYY-MM-DD]"},
        {{"--export-log", "ut.csv", "--player"},
         "Missing value after '--player'",
         "usage: pomilo [--in-program-folder]"},
        {{"--export-log", "ut.csv", "--colour"},
         "Unknown option 'colour'",
         "usage: pomilo [--in-program-folder]"},
    };
    for (const auto& c : cases) {
        const CommandLine line = Line(c.arguments);
        EXPECT_EQ(line.What(), CommandLine::Wanted::Mistake) << c.arguments.join(' ').toStdString();
        const Answer answer = AnswerTo(line);
        EXPECT_EQ(answer.status, 2);
        EXPECT_EQ(answer.out, QString());
        EXPECT_TRUE(ranWith.isEmpty());
        const QStringList lines = answer.err.split('\n');
        ASSERT_GE(lines.size(), 2) << answer.err.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("pomilo: ") + QLatin1String(c.mistake));
        EXPECT_EQ(lines[1], QLatin1String(c.usage)) << answer.err.toStdString();
    }
}

}  // namespace
