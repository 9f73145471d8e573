#include "platform/MediaThread.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    // Window tests draw off screen unless a display is named for them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    MediaThread::Exit(RUN_ALL_TESTS());
}
