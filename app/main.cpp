#include "app/CommandLine.h"
#include "app/Program.h"
#include "check/CheckCommand.h"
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

namespace {

// The library check and the game maker's command line; their exit status.
int RunCommand(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (CheckCommand::Wanted(arguments)) {
        return CheckCommand::Run(QCoreApplication::arguments(), out, err);
    }
    QtSoundDecoder sounds;
    return MakeGameCommand::Run(QCoreApplication::arguments(), out, err, sounds);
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
    // The command lines of the library check and the game maker run without a display.
    if (const QStringList arguments(argv, argv + argc);
        CheckCommand::Wanted(arguments) || MakeGameCommand::Wanted(arguments)) {
        QCoreApplication app(argc, argv);
        MediaThread::Exit(RunCommand(arguments));
    }
    const CommandLine commandLine(argc, argv);
    QApplication app(argc, argv);
    MediaThread::Exit(RunWindows(commandLine));
}
