#include "platform/MediaThread.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // Window tests draw off screen unless a display is named for them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Thumbnails the windows write go to a cache of the run's own, never the user's.
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    MediaThread::Exit(RUN_ALL_TESTS());
}
