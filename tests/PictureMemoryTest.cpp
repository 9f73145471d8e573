#include "platform/PictureMemory.h"

#include <gtest/gtest.h>

namespace {

const QSize kScreen(3240, 2160);  // a photo fitted to a 4K screen

TEST(PictureMemoryTest, APictureMovedPastGivesItsMemoryToTheNext) {
    PictureMemory::User show;
    const uchar* first = nullptr;
    {
        QImage shown = PictureMemory::Image(kScreen);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.format(), QImage::Format_RGB888);
        shown.fill(Qt::red);
        first = shown.constBits();
        EXPECT_EQ(PictureMemory::KeptBytes(), 0);
    }
    EXPECT_GE(PictureMemory::KeptBytes(), qsizetype(kScreen.width()) * kScreen.height() * 3);
    // The next photo, a little smaller, takes the same memory.
    QImage next = PictureMemory::Image(kScreen - QSize(100, 0));
    EXPECT_EQ(next.constBits(), first);
    EXPECT_EQ(PictureMemory::KeptBytes(), 0);
    // A copy that is changed gets memory of its own; the first stays as it was.
    next.fill(Qt::blue);
    QImage copy = next;
    copy.fill(Qt::green);
    EXPECT_EQ(next.pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_NE(copy.constBits(), first);
}

TEST(PictureMemoryTest, MemoryIsKeptOnlyForAPictureOfAboutItsSizeAndOnlyWhileAShowIsOpen) {
    {
        PictureMemory::User show;
        PictureMemory::Image(kScreen);
        EXPECT_GT(PictureMemory::KeptBytes(), 0);
        // Far smaller: the memory kept is given back, and this one's is kept instead.
        const QSize half = kScreen / 2;
        PictureMemory::Image(half);
        EXPECT_EQ(PictureMemory::KeptBytes(), qsizetype(half.width()) * 3 * half.height());
        // A small picture is a plain image and leaves what is kept.
        const QImage small = PictureMemory::Image({320, 240});
        EXPECT_FALSE(small.isNull());
        EXPECT_GT(PictureMemory::KeptBytes(), 0);
    }
    EXPECT_EQ(PictureMemory::KeptBytes(), 0) << "the show has closed";
    PictureMemory::Image(kScreen);
    EXPECT_EQ(PictureMemory::KeptBytes(), 0) << "no show is open";
}

}  // namespace
