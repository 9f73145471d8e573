#include "BusyDecoders.h"
#include "TempFolder.h"
#include "platform/DecodeJob.h"
#include "platform/FileSystem.h"
#include "platform/ImageView.h"
#include "play/PrefetchingView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QThread>
#include <QThreadPool>

#include <cstdlib>

namespace {

class PrefetchingViewTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FileSystem::SetCurrentDir(folder.Path()));
        // A photo-sized picture that compresses badly, so that it takes a while.
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                image.setPixel(x, y, (x * 2654435761u) ^ (y * 40503u));
            }
        }
        ASSERT_TRUE(image.save(folder.PathOf("big.jpg"), "JPG"));
        view.SetProportional(true);
        DecodeJob::Pool().waitForDone();
    }

    TempFolder folder;
    ImageView view;
    PrefetchingView ahead{view};
};

// The view changing size while its next picture is being decoded ahead starts no
// second decoding of the file beside the first.
TEST_F(PrefetchingViewTest, DecodesAheadOnePictureAtATime) {
    view.resize(800, 600);
    ahead.DecodeAhead("big.jpg", false);
    view.resize(1000, 700);
    ahead.DecodeAhead("big.jpg", false);
    QThread::msleep(20);  // a job that was stopped before it started has returned
    EXPECT_LE(DecodeJob::Pool().activeThreadCount(), 1);
    DecodeJob::Pool().waitForDone();
}

// Ending the program waits for no decoding thread, not even one that never ends.
TEST_F(PrefetchingViewTest, TheProgramEndsWhileEveryDecodingThreadIsStuck) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static const BusyDecoders* const stuck = new BusyDecoders;  // never let go
            Q_UNUSED(stuck);
            view.resize(800, 600);
            ahead.DecodeAhead("big.jpg", false);
            // The end of the program: the application object goes (it waits for Qt's
            // global thread pool), then the process; main never returns to it.
            qApp->~QApplication();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
