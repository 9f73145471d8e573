#include "app/CommandLine.h"
#include "app/CommandModes.h"
#include "app/Program.h"
#include "app/StartUpProbe.h"
#include "platform/AccessibleText.h"
#include "platform/AssetIcon.h"
#include "platform/FileSystem.h"
#include "platform/FontPreload.h"
#include "platform/MediaThread.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStyle.h"
#include "platform/QtPlatform.h"
#include "platform/SwedishCatalogues.h"
#include "settings/SettingsFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyle>
#include <QTextStream>

#include <csignal>
#include <optional>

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

// The sound server shows the program's sounds as "Pomilo" with its icon in a
// mixer, in place of the name that Qt gives its connection; a name that the user
// gives in PULSE_PROP_OVERRIDE stands. Before the first sound.
void NameSoundStreams() {
    QByteArray properties = "application.name='Pomilo' application.icon_name='pomilo'";
    if (const QByteArray given = qgetenv("PULSE_PROP_OVERRIDE"); !given.isEmpty()) {
        properties += ' ' + given;
    }
    qputenv("PULSE_PROP_OVERRIDE", properties);
}

// The windows, from the start window to its close; the exit status.
int RunWindows(const CommandLine& commandLine, StartUpProbe& probe) {
    // The window class and the Wayland application id are the desktop entry's name,
    // so that the desktop finds the entry, its name and its icon for the windows.
    QApplication::setApplicationName(QStringLiteral("pomilo"));
    QApplication::setDesktopFileName(QStringLiteral("pomilo"));
    QApplication::setWindowIcon(AssetIcon::Of(QStringLiteral("pomilo")));
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
    // The program ends when the start window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    std::optional<SwedishCatalogues> catalogues;
    if (probe.WithCatalogues()) {
        catalogues.emplace(FileSystem::ProgramFileDir());
    }
    AccessibleText::InstallWindowRoles();
    QtPlatform platform;
    Platform::Set(&platform);

    if (const QString problem = ProgramFolder::SetUp(); !problem.isEmpty()) {
        platform.ShowWarning(problem);
    }
    if (commandLine.InProgramFolder()) {
        FileSystem::SetCurrentDir(ProgramFolder::Path());
    }
    Program program(SettingsFile::DefaultPath());
    probe.Watch();
    program.Start();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    StartUpProbe probe;
    // A write over the file size limit fails as a write to a full disk does, and is
    // reported so, rather than ending the program without a word.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // --help, --version, a mistake and the command modes answer without a display.
    const CommandLine commandLine(Arguments(argc, argv), CommandModes::All());
    if (commandLine.What() != CommandLine::Wanted::Windows) {
        // Only a mode's work needs the application (its threads, its event loop).
        std::optional<QCoreApplication> app;
        if (commandLine.What() == CommandLine::Wanted::Mode) {
            app.emplace(argc, argv);
        }
        QTextStream out(stdout);
        QTextStream err(stderr);
        const int status = commandLine.Answer(out, err);
        out.flush();
        err.flush();
        if (app) {
            MediaThread::Exit(status);
        }
        return status;
    }
    NameSoundStreams();
    FontPreload fonts;
    QApplication app(argc, argv);
    fonts.Wait();
    MediaThread::Exit(RunWindows(commandLine, probe));
}
