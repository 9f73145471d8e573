#include "platform/MediaThread.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>

// Runs the tests of this program against a sound server that takes connections
// and never answers: a socket that listens and never accepts.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("native")));
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    if (server < 0 || bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(server, 128) != 0) {
        std::perror("cannot make the silent sound server");
        return 2;
    }
    qputenv("PULSE_SERVER", "unix:" + path);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    close(server);
    folder.remove();
    // Leaves the media thread that the server holds to the end of the process.
    MediaThread::Exit(result);
}
