/*
 * Plays real audio files through QtMediaDevice and checks the mode after each operation. The
 * suite's set-up makes one short tone in four formats, plus two files that hold no music, in a
 * folder that the tests share; each test gets its own device. The tests lead the device from
 * NotOpen through Stopped, Playing and Paused, and check that a refused file ends in NotOpen.
 */
#include "TempFolder.h"
#include "music/QtMediaDevice.h"
#include "platform/Failure.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

#include <cstdio>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif
#include <QTest>

namespace {

using Mode = QtMediaDevice::Mode;

// Music files of every kind the player must play, made with sox, and files that
// are no music.
class QtMediaDeviceTest : public testing::Test {
protected:
    // Runs once for the whole suite, so sox makes the files a single time.
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        const QString wav = folder_->PathOf("ton.wav");
        // With -n sox reads no input, and synth generates the tone: 0.4 s at 22050 Hz gives 8820
        // mono samples of 16 bits.
        ASSERT_EQ(QProcess::execute("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", wav,
                                            "synth", "0.4", "sine", "440"}),
                  0)
            << "sox could not make a WAV file";
        for (const char* name : {"ton.mp3", "ton.ogg", "ton.flac"}) {
            ASSERT_EQ(QProcess::execute("sox", {wav, folder_->PathOf(name)}), 0)
                << "sox could not make " << name;
        }
#ifndef Q_OS_WIN
        // Music copied from an old Windows disk: folder and file named in Windows-1252.
        const QByteArray copied = QFile::encodeName(folder_->Path()) + "/L\xe5tar";
        // The byte 0xE5 on its own is not valid UTF-8, so these names go to mkdir and fopen as raw
        // bytes instead of passing through a QString.
        ASSERT_EQ(mkdir(copied.constData(), 0755), 0);
        QFile ogg(folder_->PathOf("ton.ogg"));
        ASSERT_TRUE(ogg.open(QIODevice::ReadOnly));
        const QByteArray music = ogg.readAll();
        FILE* copy = std::fopen((copied + "/S\xe5ng.ogg").constData(), "wb");
        ASSERT_NE(copy, nullptr);
        std::fwrite(music.constData(), 1, static_cast<size_t>(music.size()), copy);
        std::fclose(copy);
#endif
        folder_->Write("anteckning.txt", "Inte musik, bara text.\n");
        // An MPEG audio frame starts with a 0xFF byte; 4096 bytes of 0x5A hold none, so only the
        // extension suggests music.
        folder_->Write("trasig.mp3", QByteArray(4096, '\x5a'));
    }

    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // Opens a file of the fixture.
    void Open(const QString& name) {
        device.SetFileName(folder_->PathOf(name));
        device.Open();
    }

    static TempFolder* folder_;
    QtMediaDevice device;
};

TempFolder* QtMediaDeviceTest::folder_ = nullptr;

TEST_F(QtMediaDeviceTest, EveryMusicKindOpensStoppedThenPlaysPausesAndResumes) {
    QStringList names = {"ton.wav", "ton.mp3", "ton.ogg", "ton.flac"};
#ifndef Q_OS_WIN
    // This name differs from the one on disk in encoding and in case ("sång.OGG" for
    // "S\xe5ng.ogg"), so both have to be bridged to find the file.
    names.append(QStringLiteral("Låtar/sång.OGG"));
#endif
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        device.SetDeviceType(MPDeviceType::dtAutoSelect);
        ASSERT_NO_THROW(Open(name));
        EXPECT_EQ(device.CurrentMode(), Mode::Stopped);
        EXPECT_EQ(device.Position(), 0);

        device.Play();
        EXPECT_EQ(device.CurrentMode(), Mode::Playing);
        device.Pause();
        EXPECT_EQ(device.CurrentMode(), Mode::Paused);
        // Pause toggles: a second call resumes the music.
        device.Pause();
        EXPECT_EQ(device.CurrentMode(), Mode::Playing);

        device.Close();
        EXPECT_EQ(device.CurrentMode(), Mode::NotOpen);
    }
}

TEST_F(QtMediaDeviceTest, AFileThatIsNoMusicFailsToOpenAndLeavesNoFile) {
    for (const char* name : {"anteckning.txt", "trasig.mp3", "saknas.mp3"}) {
        SCOPED_TRACE(name);
        // A good file is opened first, so the failure below must also drop a file that was already
        // open.
        Open("ton.wav");
        EXPECT_THROW(Open(name), Failure);
        EXPECT_EQ(device.CurrentMode(), Mode::NotOpen);
        EXPECT_THROW(device.Play(), Failure);
        EXPECT_THROW(device.Pause(), Failure);
        EXPECT_NO_THROW(device.Close());

        // The next file opens at once after the failure.
        ASSERT_NO_THROW(Open("ton.mp3"));
        EXPECT_EQ(device.CurrentMode(), Mode::Stopped);
    }
}

TEST_F(QtMediaDeviceTest, PlayAndPauseFailWhenNothingWasOpened) {
    EXPECT_THROW(device.Play(), Failure);
    EXPECT_THROW(device.Pause(), Failure);
    EXPECT_NO_THROW(device.Close());
}

TEST_F(QtMediaDeviceTest, NamesAreFoundWithoutRegardToCase) {
    ASSERT_NO_THROW(Open("TON.WAV"));
    EXPECT_EQ(device.CurrentMode(), Mode::Stopped);
}

TEST_F(QtMediaDeviceTest, AFileThatPlayedToItsEndIgnoresPauseAndPlaysAgainFromTheStart) {
    Open("ton.wav");
    device.Play();
    // The tone lasts 0.4 s; the 15 s limit leaves room for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([this] { return device.CurrentMode() == Mode::Stopped; }, 15000))
        << "the file did not play to its end";

    // Pause must not act as a resume here, although it does so in the Paused mode.
    device.Pause();
    EXPECT_EQ(device.CurrentMode(), Mode::Stopped);

    device.Play();
    EXPECT_EQ(device.CurrentMode(), Mode::Playing);
    // Position may still show the old end just after Play, so the test waits for it to fall below
    // 400, the tone's length in milliseconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return device.Position() < 400; }))
        << "the file did not start again from its beginning";
}

TEST_F(QtMediaDeviceTest, ClosingStopsTheMusicAndOpeningAnotherFileClosesTheFirst) {
    Open("ton.ogg");
    device.Play();
    // There is no Close before this Open: opening has to end the playing file itself and leave the
    // new one stopped.
    Open("ton.flac");
    EXPECT_EQ(device.CurrentMode(), Mode::Stopped);
    device.Play();
    device.Close();
    EXPECT_EQ(device.CurrentMode(), Mode::NotOpen);
    EXPECT_NO_THROW(device.Close());
}

}  // namespace
