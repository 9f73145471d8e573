#include "platform/Platform.h"
#include "platform/QtPlatform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8(kAppTitle));
    QtPlatform platform;
    Platform::Set(&platform);
    return 0;
}
