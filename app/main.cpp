#include "app/CommandLine.h"
#include "app/Program.h"
#include "check/CheckCommand.h"
#include "log/ExportLogCommand.h"
#include "maker/MakeGameCommand.h"
#include "maker/QtSoundDecoder.h"
#include "platform/FileSystem.h"
#include "platform/MediaThread.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/QtPlatform.h"
#include "settings/SettingsFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTextStream>

#include <csignal>

namespace {

// The program's arguments as the bytes given, read as names on disk are read, so
// that a file name that is not UTF-8 reaches its file.
QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(FileSystem::NameFromBytes(argv[i]));
    }
    return arguments;
}

// The library check and the game maker's command line; their exit status.
int RunCommand(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (CheckCommand::Wanted(arguments)) {
        return CheckCommand::Run(QCoreApplication::arguments(), out, err);
    }
    if (ExportLogCommand::Wanted(arguments)) {
        return ExportLogCommand::Run(arguments, ExportLogCommand::DefaultLog(), out, err);
    }
    QtSoundDecoder sounds;
    return MakeGameCommand::Run(arguments, out, err, sounds);
}

// The windows, from the start window to its close; the exit status.
int RunWindows(const CommandLine& commandLine) {
    QApplication::setApplicationName(QString::fromUtf8(kAppTitle));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/pomilo.png")));
    // The program ends when the start window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    QtPlatform platform;
    Platform::Set(&platform);

    if (const QString problem = ProgramFolder::SetUp(); !problem.isEmpty()) {
        platform.ShowWarning(problem);
    }
    if (commandLine.InProgramFolder()) {
        FileSystem::SetCurrentDir(ProgramFolder::Path());
    }
    Program program(SettingsFile::DefaultPath());
    program.Start();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    // A write over the file size limit fails as a write to a full disk does, and is
    // reported so, rather than ending the program without a word.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The command lines of the library check, the game maker and the log's export run
    // without a display.
    if (const QStringList arguments = Arguments(argc, argv); CheckCommand::Wanted(arguments) ||
                                                             MakeGameCommand::Wanted(arguments) ||
                                                             ExportLogCommand::Wanted(arguments)) {
        QCoreApplication app(argc, argv);
        MediaThread::Exit(RunCommand(arguments));
    }
    const CommandLine commandLine(argc, argv);
    QApplication app(argc, argv);
    MediaThread::Exit(RunWindows(commandLine));
}
