/*
 * Starts the process in one of two ways. Arguments that a command wants get a QCoreApplication,
 * and the command's result becomes the exit code. Otherwise the platform is installed first, the
 * program folder is set up next, and Program starts before the event loop runs.
 */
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

int main(int argc, char* argv[]) {
    // The command lines of the library check and the game maker run without a display.
    if (const QStringList arguments(argv, argv + argc);
        CheckCommand::Wanted(arguments) || MakeGameCommand::Wanted(arguments)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        // When both commands want the arguments, the check wins.
        if (CheckCommand::Wanted(arguments)) {
            return CheckCommand::Run(QCoreApplication::arguments(), out, err);
        }
        QtSoundDecoder sounds;
        return MakeGameCommand::Run(QCoreApplication::arguments(), out, err, sounds);
    }
    // Read before QApplication, which takes the options Qt knows out of argc and argv.
    const CommandLine commandLine(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kAppTitle));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/pomilo.png")));
    // The program ends when the start window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    QtPlatform platform;
    Platform::Set(&platform);

    // A problem is only shown as a warning; the start goes on.
    if (const QString problem = ProgramFolder::SetUp(); !problem.isEmpty()) {
        platform.ShowWarning(problem);
    }
    if (commandLine.InProgramFolder()) {
        FileSystem::SetCurrentDir(ProgramFolder::Path());
    }
    Program program(SettingsFile::DefaultPath());
    program.Start();
    const int exitCode = QApplication::exec();
    // Called while the program, platform and application still exist: their destructors run only
    // at the return below.
    MediaThread::ExitIfHeld(exitCode);
    return exitCode;
}
