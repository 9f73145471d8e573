#include "RecordingMediaDevice.h"
#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "music/MusicPlayer.h"
#include "platform/FileSystem.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

const QString kFileProblem = QStringLiteral("Problem att läsa musikfilen...!!!");

class MusicPlayerTest : public testing::Test {
protected:
    MusicPlayerTest() : player(settings, device, [this] { ++colourSteps; }) {
        settings.SetText(Setting::EditDir, folder.Path());
        device.canOpen = [](const QString& name) { return !name.endsWith(QLatin1String(".txt")); };
    }

    // The music folder's path of a file, as the player joins it.
    QString PathOf(const QString& name) const {
        return folder.Path() + FileSystem::Separator() + name;
    }

    // Creates and shows the player on the files written so far.
    void Start() {
        player.FormCreate();
        player.FormShow();
        device.calls.clear();
    }

    RecordingPlatform platform;
    TempFolder folder;
    Settings settings;
    RecordingMediaDevice device;
    int colourSteps = 0;
    MusicPlayer player;
};

TEST_F(MusicPlayerTest, ListsEveryFileSortedAndStepsThroughThemWithWrapAround) {
    folder.Write("b.mp3");
    folder.Write("A.mp3");
    folder.Write("notes.txt");
    folder.Write("Skivor/c.mp3");
    QStringList captions;
    QObject::connect(&player, &MusicPlayer::CaptionChanged,
                     [&captions](const QString& caption) { captions.append(caption); });

    player.FormCreate();
    EXPECT_EQ(player.lboxFiles.Items(), QStringList({"A.mp3", "b.mp3", "notes.txt"}));
    EXPECT_EQ(player.lboxFiles.ItemIndex(), 0);
    EXPECT_EQ(player.KeyReady, 1);
    EXPECT_EQ(player.Caption(), QStringLiteral("MP3 spelare"));
    EXPECT_TRUE(device.calls.isEmpty());

    player.FormShow();
    EXPECT_EQ(player.Caption(), QStringLiteral("MP3 spelare - låt: A.mp3"));
    EXPECT_EQ(device.calls, QStringList({"DeviceType", "FileName " + PathOf("A.mp3"), "Open"}));
    EXPECT_EQ(device.mode, RecordingMediaDevice::Mode::Stopped);
    EXPECT_EQ(player.PlayState, QStringLiteral("stop"));

    device.calls.clear();
    player.Image2Click();
    EXPECT_EQ(player.Caption(), QStringLiteral("MP3 spelare - Låt: b.mp3"));
    EXPECT_EQ(device.calls, QStringList({"Close", "FileName " + PathOf("b.mp3"), "Open"}));
    EXPECT_TRUE(platform.messages.isEmpty());

    // A file that is no music: the message, and the caption and cursor move all the same.
    player.Image2Click();
    EXPECT_EQ(player.Caption(), QStringLiteral("MP3 spelare - Låt: notes.txt"));
    EXPECT_EQ(player.lboxFiles.ItemIndex(), 2);
    EXPECT_EQ(platform.messages, QStringList({kFileProblem}));
    EXPECT_EQ(device.mode, RecordingMediaDevice::Mode::NotOpen);

    player.Image2Click();
    EXPECT_EQ(player.Caption(), QStringLiteral("MP3 spelare - Låt: A.mp3"));
    EXPECT_EQ(player.lboxFiles.ItemIndex(), 0);
    EXPECT_EQ(device.openFile, PathOf("A.mp3"));
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(captions.size(), 4);
    EXPECT_EQ(colourSteps, 0);
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(MusicPlayerTest, ListsHiddenFilesAndKeepsTheFolderTextAsItIs) {
    folder.Write(".dold.mp3");
    folder.Write("låt.mp3");
    const QString withSeparator = folder.Path() + FileSystem::Separator();
    settings.SetText(Setting::EditDir, withSeparator);

    player.FormCreate();
    player.FormShow();
    EXPECT_EQ(player.lboxFiles.Items(), QStringList({".dold.mp3", "låt.mp3"}));
    // Two separators in a row: the name still opens the file.
    EXPECT_EQ(device.fileName, withSeparator + FileSystem::Separator() + ".dold.mp3");
    EXPECT_TRUE(FileSystem::FileExists(device.fileName));
}

TEST_F(MusicPlayerTest, PlayOrPauseAndNextFileFollowThePlayState) {
    folder.Write("1.mp3");
    folder.Write("2.mp3");
    using Mode = RecordingMediaDevice::Mode;
    struct Case {
        int clicks;  // play-or-pause clicks after showing
        QString state;
        QString playOrPauseCall;
        QString stateAfterPlayOrPause;
        QStringList nextFileCalls;
        Mode modeAfterNextFile;
    };
    const QStringList openSecond = {"Close", "FileName " + PathOf("2.mp3"), "Open"};
    const Case cases[] = {
        {0, "stop", "Play", "play", openSecond, Mode::Stopped},
        {1, "play", "Pause", "pause", openSecond + QStringList{"Play"}, Mode::Playing},
        {2, "pause", "Play", "play", openSecond, Mode::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.toStdString());
        MusicPlayer fresh(settings, device, [] {});
        fresh.FormCreate();
        fresh.FormShow();
        for (int i = 0; i < c.clicks; ++i) {
            fresh.Image1Click();
        }
        ASSERT_EQ(fresh.PlayState, c.state);

        device.calls.clear();
        fresh.Image2Click();
        EXPECT_EQ(device.calls, c.nextFileCalls);
        EXPECT_EQ(fresh.PlayState, c.state);
        EXPECT_EQ(device.mode, c.modeAfterNextFile);

        // Back on the first file in the same state, play or pause gives its command.
        fresh.Image2Click();
        device.calls.clear();
        fresh.Image1Click();
        EXPECT_EQ(device.calls, QStringList({c.playOrPauseCall}));
        EXPECT_EQ(fresh.PlayState, c.stateAfterPlayOrPause);
    }
}

TEST_F(MusicPlayerTest, AFileThatEndedPausesForNothingThenPlaysAgain) {
    folder.Write("1.mp3");
    Start();
    player.Image1Click();
    device.ReachEnd();
    EXPECT_EQ(player.PlayState, QStringLiteral("play"));

    player.Image1Click();
    EXPECT_EQ(device.calls, QStringList({"Play", "Pause"}));
    EXPECT_EQ(device.mode, RecordingMediaDevice::Mode::Stopped);
    EXPECT_EQ(player.PlayState, QStringLiteral("pause"));

    player.Image1Click();
    EXPECT_EQ(device.mode, RecordingMediaDevice::Mode::Playing);
    EXPECT_EQ(player.PlayState, QStringLiteral("play"));
}

TEST_F(MusicPlayerTest, AnEmptyListOpensNothingAndOnlyStepsTheColour) {
    folder.MakeDir("Skivor");
    for (const QString& dir : {folder.Path(), folder.PathOf("saknas")}) {
        SCOPED_TRACE(dir.toStdString());
        settings.SetText(Setting::EditDir, dir);
        settings.SetChecked(Setting::CheckBoxColor, false);
        colourSteps = 0;
        device.calls.clear();
        MusicPlayer empty(settings, device, [this] { ++colourSteps; });
        empty.FormCreate();
        empty.FormShow();
        EXPECT_TRUE(empty.lboxFiles.IsEmpty());
        EXPECT_EQ(empty.lboxFiles.ItemIndex(), -1);
        EXPECT_EQ(empty.Caption(), QStringLiteral("MP3 spelare"));
        EXPECT_EQ(empty.PlayState, QStringLiteral("stop"));

        empty.Image1Click();
        empty.Image2Click();
        EXPECT_EQ(colourSteps, 0);
        settings.SetChecked(Setting::CheckBoxColor, true);
        empty.Image2Click();
        EXPECT_EQ(colourSteps, 1);
        EXPECT_EQ(device.calls, QStringList({"DeviceType"}));
        EXPECT_EQ(empty.PlayState, QStringLiteral("stop"));
        EXPECT_EQ(empty.Caption(), QStringLiteral("MP3 spelare"));
    }
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(MusicPlayerTest, NextFileStepsTheColourWhenTheSettingIsChecked) {
    folder.Write("1.mp3");
    folder.Write("2.mp3");
    Start();
    player.Image2Click();
    EXPECT_EQ(colourSteps, 0);
    settings.SetChecked(Setting::CheckBoxColor, true);
    player.Image2Click();
    player.Image2Click();
    EXPECT_EQ(colourSteps, 2);
}

TEST_F(MusicPlayerTest, AFirstFileThatCannotBeOpenedLeavesPlayOrPauseSilent) {
    folder.Write("a.txt");
    folder.Write("b.mp3");
    player.FormCreate();
    player.FormShow();
    EXPECT_EQ(platform.messages, QStringList({kFileProblem}));
    EXPECT_EQ(player.PlayState, QStringLiteral("stop"));

    player.Image1Click();
    player.Image1Click();
    EXPECT_EQ(player.PlayState, QStringLiteral("stop"));
    EXPECT_EQ(device.mode, RecordingMediaDevice::Mode::NotOpen);
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.failures.isEmpty());

    player.Image2Click();
    EXPECT_EQ(device.mode, RecordingMediaDevice::Mode::Stopped);
    player.Image1Click();
    EXPECT_EQ(device.mode, RecordingMediaDevice::Mode::Playing);
}

TEST_F(MusicPlayerTest, PlayingOnIntoAFileThatCannotBeOpenedStartsTheNextGoodOneAtOnce) {
    folder.Write("1.mp3");
    folder.Write("2.txt");
    folder.Write("3.mp3");
    Start();
    player.Image1Click();
    player.Image2Click();
    EXPECT_EQ(platform.messages, QStringList({kFileProblem}));
    EXPECT_EQ(player.PlayState, QStringLiteral("play"));

    // The pause fails: no file is open, and the state keeps saying "play".
    player.Image1Click();
    EXPECT_EQ(player.PlayState, QStringLiteral("play"));

    device.calls.clear();
    player.Image2Click();
    EXPECT_EQ(device.calls, QStringList({"Close", "FileName " + PathOf("3.mp3"), "Open", "Play"}));
    EXPECT_EQ(device.mode, RecordingMediaDevice::Mode::Playing);
}

TEST_F(MusicPlayerTest, AKeyActsOnceUntilAKeyIsReleased) {
    folder.Write("1.mp3");
    folder.Write("2.mp3");
    folder.Write("3.mp3");
    Start();

    // "-- Any key --" goes on: a held Right arrow repeats, but moves one file only.
    for (int i = 0; i < 3; ++i) {
        player.FormKeyDown("VK_RIGHT");
    }
    EXPECT_EQ(player.lboxFiles.ItemIndex(), 1);
    EXPECT_EQ(player.KeyReady, 0);
    player.FormKeyUp();
    EXPECT_EQ(player.KeyReady, 1);

    // The sound key is tested first.
    player.FormKeyDown("VK_SPACE");
    EXPECT_EQ(player.PlayState, QStringLiteral("play"));
    player.FormKeyUp();
    player.FormKeyDown("VK_SPACE");
    EXPECT_EQ(player.PlayState, QStringLiteral("pause"));
    player.FormKeyUp();
    EXPECT_EQ(player.lboxFiles.ItemIndex(), 1);

    player.FormKeyDown("VK_SHIFT+SHIFT");
    EXPECT_EQ(player.lboxFiles.ItemIndex(), 2);
}

TEST_F(MusicPlayerTest, AKeyThatMatchesNothingStillClosesTheGate) {
    folder.Write("1.mp3");
    folder.Write("2.mp3");
    settings.SetText(Setting::ComboBoxBildKey, "VK_END");
    Start();

    player.FormKeyDown("VK_A");
    player.FormKeyDown("VK_END");
    EXPECT_EQ(player.lboxFiles.ItemIndex(), 0);
    player.FormKeyUp();
    player.FormKeyDown("VK_END");
    EXPECT_EQ(player.lboxFiles.ItemIndex(), 1);
    EXPECT_TRUE(device.calls.contains("Open"));
}

TEST_F(MusicPlayerTest, WithNoKeySelectedNoKeyActsButThePicturesDo) {
    folder.Write("1.mp3");
    folder.Write("2.mp3");
    settings.SetText(Setting::ComboBoxBildKey, "Vilken som helst");
    settings.SetText(Setting::ComboBoxLjudKey, "");
    Start();
    for (const char* key : {"VK_SPACE", "VK_RIGHT", "VK_", "VK_F1"}) {
        player.FormKeyDown(key);
        player.FormKeyUp();
    }
    EXPECT_TRUE(device.calls.isEmpty());

    player.Image1Click();
    player.Image2Click();
    EXPECT_EQ(player.PlayState, QStringLiteral("play"));
    EXPECT_EQ(player.lboxFiles.ItemIndex(), 1);
}

TEST_F(MusicPlayerTest, ClosingStopsTheMusic) {
    folder.Write("1.mp3");
    Start();
    player.Image1Click();
    player.FormClose();
    EXPECT_EQ(device.calls.last(), QStringLiteral("Close"));
    EXPECT_EQ(device.mode, RecordingMediaDevice::Mode::NotOpen);
}

TEST(MusicPlayerHalfWidth, RoundsAnExactHalfToTheEvenNeighbour) {
    const struct {
        int outer, half;
    } cases[] = {{1024, 512}, {1023, 512}, {1025, 512}, {1027, 514}, {1280, 640}, {1, 0}, {3, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(MusicPlayer::HalfWidth(c.outer), c.half) << c.outer;
    }
}

}  // namespace
