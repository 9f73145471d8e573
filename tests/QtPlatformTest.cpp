#include "TempFolder.h"
#include "WavFixture.h"
#include "platform/FileSystem.h"
#include "platform/QtPlatform.h"
#include "platform/SoundPlayer.h"

#include <gtest/gtest.h>
#include <QTest>

TEST(QtPlatformTest, SoundsGoToTheSoundPlayer) {
    TempFolder folder;
    ASSERT_TRUE(FileSystem::SetCurrentDir(folder.Path()));
    folder.Write("Katt.wav", WavFixture::Make({}));
    QtPlatform platform;
    const auto* sound = platform.findChild<SoundPlayer*>();
    ASSERT_NE(sound, nullptr);
    QStringList started;
    QObject::connect(sound, &SoundPlayer::Started,
                     [&started](const QString& file) { started.append(file); });

    platform.PlaySound("katt.wav");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !started.isEmpty(); }));
    EXPECT_EQ(started, QStringList{folder.PathOf("Katt.wav")});
}
