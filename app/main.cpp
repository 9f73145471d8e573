#include "app/frmMainl.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/frmInst.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kAppTitle));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/pomilo.png")));
    // The program ends when the start window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    QtPlatform platform;
    Platform::Set(&platform);

    Settings settings;
    TFormMain formMain(settings);
    FormMain = &formMain;
    TfrmInstallningar settingsWindow(settings, SettingsFile::DefaultPath());
    frmInstallningar = &settingsWindow;

    Platform::Guard([&formMain] { formMain.FormShow(); });
    formMain.show();
    return QApplication::exec();
}
