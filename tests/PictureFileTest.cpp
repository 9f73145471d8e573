#include "TempFolder.h"
#include "platform/FileSystem.h"
#include "platform/PictureFile.h"

#include <gtest/gtest.h>

namespace {

// A decoder moves about the file as it likes; once stopped, the file gives nothing.
TEST(PictureFileTest, ReadsWhereTheDecoderStandsUntilStopped) {
    TempFolder folder;
    const QString path = folder.Write("bild.jpg", "0123456789");
    std::atomic<bool> stop{false};
    PictureFile file(&stop);
    ASSERT_EQ(file.Open(path), QString());
    EXPECT_EQ(file.Stamp(), FileSystem::StampOf(path));
    EXPECT_EQ(file.size(), 10);
    EXPECT_EQ(file.read(4), "0123");
    ASSERT_TRUE(file.seek(7));
    EXPECT_EQ(file.peek(2), "78");
    EXPECT_EQ(file.read(3), "789");
    ASSERT_TRUE(file.seek(1));
    EXPECT_EQ(file.read(2), "12");
    stop = true;
    EXPECT_TRUE(file.read(4).isEmpty());
}

}  // namespace
