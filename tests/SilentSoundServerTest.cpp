// These tests run against a sound server that takes connections and never answers
// (silent_server_main.cpp): whatever waits on it must not be the window thread.

#include "TempFolder.h"
#include "Watchdog.h"
#include "WavFixture.h"
#include "maker/QtSoundInput.h"
#include "music/QtMediaDevice.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/QtPlatform.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Counts the ticks of a timer on the window thread: they stop when it is held.
class Ticks {
public:
    Ticks() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { ++count; });
        timer_.start(50);
    }
    int count = 0;

private:
    QTimer timer_;
};

}  // namespace

TEST(SilentSoundServer, SoundRequestsNeverHoldTheWindowThread) {
    TempFolder folder;
    ASSERT_TRUE(FileSystem::SetCurrentDir(folder.Path()));
    folder.Write("Katt.wav", WavFixture::Make({}));
    folder.Write("u8.wav", WavFixture::Make({.bitsPerSample = 8}));
    QtPlatform platform;
    Ticks ticks;
    Watchdog watchdog("sounds with a silent sound server", 10s);
    for (const char* name : {"Katt.wav", "u8.wav", "missing.wav", "Katt.wav"}) {
        platform.PlaySound(name);
        QTest::qWait(500);
    }
    EXPECT_GE(ticks.count, 20) << "the window thread was held";
}

TEST(SilentSoundServer, MusicFailsToOpenInBoundedTimeAndTheWindowThreadGoesOn) {
    TempFolder folder;
    folder.Write("ton.wav", WavFixture::Make({.frames = 22050}));
    QtMediaDevice device;
    device.SetFileName(folder.PathOf("ton.wav"));
    Ticks ticks;
    {
        Watchdog watchdog("opening music with a silent sound server",
                          std::chrono::milliseconds(QtMediaDevice::kOpenTimeoutMs) + 5s);
        EXPECT_THROW(device.Open(), Failure);
    }
    EXPECT_GE(ticks.count, 20) << "the window thread was held while the file opened";
    {
        // The sound server still holds the player: the next file fails at once.
        Watchdog watchdog("opening music again with a silent sound server", 3s);
        EXPECT_THROW(device.Open(), Failure);
    }
    EXPECT_EQ(device.CurrentMode(), QtMediaDevice::Mode::NotOpen);
    EXPECT_THROW(device.Play(), Failure);
    EXPECT_NO_THROW(device.Close());
}

TEST(SilentSoundServer, RecordingIsRefusedInBoundedTimeAndTheWindowThreadGoesOn) {
    QtSoundInput input;
    Ticks ticks;
    {
        Watchdog watchdog("asking for a microphone with a silent sound server",
                          std::chrono::milliseconds(QtSoundInput::kAnswerTimeoutMs) + 5s);
        EXPECT_EQ(input.Missing(),
                  QStringLiteral("Ljudsystemet svarar inte, så det går inte att spela in."));
    }
    EXPECT_GE(ticks.count, 20) << "the window thread was held while the sound server was asked";
    {
        // The media thread is still held: a recording is refused at once.
        Watchdog watchdog("starting a recording with a silent sound server", 3s);
        EXPECT_THROW(input.Start(), Failure);
    }
    EXPECT_EQ(input.TakeLevel(), 0.0f);
    EXPECT_TRUE(input.Stop().samples.empty());
}
