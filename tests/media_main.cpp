#include "platform/MediaThread.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

// Runs tests of the sound paths without a screen; the process ends as the program
// does.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    MediaThread::Exit(RUN_ALL_TESTS());
}
