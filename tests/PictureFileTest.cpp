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

// A read that spans pieces of the file is served whole, as a decoder that takes a
// short read for the end of the file needs.
TEST(PictureFileTest, ReadsAcrossPiecesWhole) {
    TempFolder folder;
    QByteArray bytes(700 * 1024, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7 % 251);
    }
    const QString path = folder.Write("bild.bmp", bytes);
    PictureFile file;
    ASSERT_EQ(file.Open(path), QString());
    ASSERT_TRUE(file.seek(100 * 1024));
    EXPECT_TRUE(file.read(500 * 1024) == bytes.mid(100 * 1024, 500 * 1024));
    EXPECT_TRUE(file.read(200 * 1024) == bytes.mid(600 * 1024));  // to the end
    EXPECT_TRUE(file.read(10).isEmpty());
}

}  // namespace
