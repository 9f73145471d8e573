#include "TestHome.h"
#include "maker/FileFolders.h"

#include <gtest/gtest.h>
#include <QDir>

TEST(FileFoldersTest, ChoosersOpenInTheUsersFoldersAndThenWhereFilesWereLastTaken) {
    const TestHome home;
    const TempFolder& folder = home.folder;
    FileFolders folders;
    // Without a pictures or a music folder, the home folder.
    EXPECT_EQ(folders.Pictures(), QDir::homePath());
    EXPECT_EQ(folders.Sounds(), QDir::homePath());
    folder.MakeDir(QStringLiteral("Pictures"));
    folder.MakeDir(QStringLiteral("Music"));
    EXPECT_EQ(folders.Pictures(), folder.PathOf(QStringLiteral("Pictures")));
    EXPECT_EQ(folders.Sounds(), folder.PathOf(QStringLiteral("Music")));

    // Sounds are looked for where the pictures came from, until sounds are taken.
    const QString photos = folder.MakeDir(QStringLiteral("Foton/Mormor"));
    folders.PicturesFrom(photos + QStringLiteral("/IMG_1.jpg"));
    EXPECT_EQ(folders.Pictures(), photos);
    EXPECT_EQ(folders.Sounds(), photos);
    const QString voices = folder.MakeDir(QStringLiteral("Röster"));
    folders.SoundsFrom(voices + QStringLiteral("/mormor.m4a"));
    EXPECT_EQ(folders.Pictures(), photos);
    EXPECT_EQ(folders.Sounds(), voices);
    // A folder that is gone gives way.
    ASSERT_TRUE(QDir(voices).removeRecursively());
    EXPECT_EQ(folders.Sounds(), photos);
    ASSERT_TRUE(QDir(photos).removeRecursively());
    EXPECT_EQ(folders.Pictures(), folder.PathOf(QStringLiteral("Pictures")));
    EXPECT_EQ(folders.Sounds(), folder.PathOf(QStringLiteral("Music")));
}
