// A Qt program that only parses its options and prints its help: the floor for
// pomilo --help and --version, measured beside them by bench/command_line.sh.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Version."));
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(arguments)) {
        return 2;
    }
    QTextStream(stdout) << (parser.isSet(version)
                                ? QStringLiteral("minimal 1.0\n")
                                : QStringLiteral("usage: minimal [--help] [--version]\n"));
    return 0;
}
