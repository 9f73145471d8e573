#include "TempFolder.h"
#include "Watchdog.h"
#include "WavFixture.h"
#include "platform/FileSystem.h"
#include "platform/SoundPlayer.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTest>

#include <cstdio>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace std::chrono_literals;

namespace {

using Way = SoundPlayer::Way;

// The player's reports, in order: "started FILE Direct|Decoded" and "stopped FILE".
class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FileSystem::SetCurrentDir(folder.Path()));
        folder.Write("Katt.wav", WavFixture::Make({}));
        QObject::connect(&player, &SoundPlayer::Started, [this](const QString& file, Way way) {
            events.append(QStringLiteral("started %1 %2")
                              .arg(file, way == Way::Direct ? "Direct" : "Decoded"));
        });
        QObject::connect(&player, &SoundPlayer::Stopped, [this](const QString& file) {
            events.append(QStringLiteral("stopped ") + file);
        });
    }

    QString Path(const QString& name) const { return folder.PathOf(name); }
    static QString StartedText(const QString& file, Way way) {
        return QStringLiteral("started %1 %2").arg(file, way == Way::Direct ? "Direct" : "Decoded");
    }
    // Waits for the report `event` that comes after those seen so far.
    bool WaitFor(const QString& event, int ms = 5000) {
        const qsizetype from = seen;
        const bool found = QTest::qWaitFor(
            [&] {
                for (qsizetype i = from; i < events.size(); ++i) {
                    if (events[i] == event) {
                        seen = i + 1;
                        return true;
                    }
                }
                return false;
            },
            ms);
        if (!found) {
            ADD_FAILURE() << "no \"" << event.toStdString()
                          << "\" after: " << events.mid(from).join(" | ").toStdString();
        }
        return found;
    }
    bool WaitStarted(const QString& file, Way way = Way::Direct) {
        return WaitFor(StartedText(file, way));
    }
    // Plays `name` and waits for what must start: the file itself or the alert.
    void PlayAndExpect(const QString& name, bool alert, Way way = Way::Direct) {
        player.Play(name);
        WaitStarted(alert ? SoundPlayer::kAlertSound : Path(name), way);
    }

    TempFolder folder;
    SoundPlayer player;
    QStringList events;
    qsizetype seen = 0;
};

}  // namespace

TEST_F(SoundPlayerTest, PlaysEachFileTheWayItsEncodingNeedsAndTheAlertForTheRest) {
    folder.Write("stereo.wav", WavFixture::MakeExtensible({.channels = 2, .sampleRate = 48000}));
    folder.Write("u8.wav", WavFixture::Make({.bitsPerSample = 8}));
    folder.Write("text.wav", "not a sound");
    folder.Write("odd.wav", WavFixture::Make({.formatTag = 0x7777}));  // nobody decodes it

    player.Play("katt.WAV");  // found without regard to case
    WaitStarted(Path("Katt.wav"));
    PlayAndExpect("stereo.wav", false);
    PlayAndExpect("u8.wav", false, Way::Decoded);
    PlayAndExpect("missing.wav", true);
    PlayAndExpect("text.wav", true);
    // A WAV that even the decoder refuses ends with the alert.
    PlayAndExpect("odd.wav", false, Way::Decoded);
    WaitStarted(SoundPlayer::kAlertSound);
}

TEST_F(SoundPlayerTest, DamagedFilesPlayTheAlertAndTheNextSoundStillPlays) {
    int n = 0;
    for (const WavFixture::Damage& damage : WavFixture::Damaged()) {
        SCOPED_TRACE(damage.name.toStdString());
        const QString name = QStringLiteral("damaged%1.wav").arg(n++);
        folder.Write(name, damage.bytes);
        Watchdog watchdog("playing a WAV with " + damage.name.toStdString(), 10s);
        PlayAndExpect(name, damage.problem != WavHeader::Problem::None);
        PlayAndExpect("Katt.wav", false);
    }
}

#ifndef Q_OS_WIN
TEST_F(SoundPlayerTest, WhatIsNoRegularFilePlaysTheAlertAtOnce) {
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.wav")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", Path("zero.wav")));
    ASSERT_TRUE(QFile::link(Path("pipe.wav"), Path("link.wav")));
    folder.MakeDir("folder.wav");
    for (const char* name : {"pipe.wav", "zero.wav", "link.wav", "folder.wav"}) {
        SCOPED_TRACE(name);
        Watchdog watchdog(std::string("playing ") + name, 5s);
        PlayAndExpect(name, true);
    }
}

// Sounds copied from an old Windows disk: folder and files named in Windows-1252.
TEST_F(SoundPlayerTest, NamesThatAreNotUtf8PlayBothWays) {
    const QByteArray copied = QFile::encodeName(folder.Path()) + "/L\xe5tar";
    ASSERT_EQ(mkdir(copied.constData(), 0755), 0);
    auto write = [&copied](const char* name, const QByteArray& bytes) {
        FILE* file = std::fopen((copied + "/" + name).constData(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file);
        std::fclose(file);
    };
    write(
        "R\xf6"
        "d.wav",
        WavFixture::Make({}));
    write("Gr\xf6n.wav", WavFixture::Make({.bitsPerSample = 8}));

    player.Play(QStringLiteral("låtar/röd.wav"));
    WaitStarted(Path(QStringLiteral("Låtar/Röd.wav")));
    const QString decoded = Path(QStringLiteral("Låtar/Grön.wav"));
    player.Play(decoded);
    WaitStarted(decoded, Way::Decoded);
    // It plays to its end, and the decoder never refused it.
    WaitFor(QStringLiteral("stopped ") + decoded);
    EXPECT_FALSE(events.join('\n').contains(SoundPlayer::kAlertSound));
}
#endif

TEST_F(SoundPlayerTest, ANewRequestEndsTheSoundThatPlays) {
    folder.Write("long.wav", WavFixture::Make({.frames = 22050 * 5}));
    folder.Write("long8.wav", WavFixture::Make({.bitsPerSample = 8, .frames = 22050 * 5}));
    PlayAndExpect("long.wav", false);
    PlayAndExpect("long8.wav", false, Way::Decoded);
    EXPECT_EQ(events.mid(seen - 2), QStringList({"stopped " + Path("long.wav"),
                                                 StartedText(Path("long8.wav"), Way::Decoded)}));
    PlayAndExpect("Katt.wav", false);
    EXPECT_EQ(events.mid(seen - 2), QStringList({"stopped " + Path("long8.wav"),
                                                 StartedText(Path("Katt.wav"), Way::Direct)}));
    // A tenth of a second plays out and ends by itself.
    WaitFor("stopped " + Path("Katt.wav"));
}

#ifndef Q_OS_WIN
namespace {

qint64 ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

}  // namespace

// The sound of a 2 GB file (a sparse one: it takes no room on the disk).
TEST_F(SoundPlayerTest, ALongFileIsReadAsItPlaysNotLoadedWhole) {
    constexpr qint64 kDataBytes = 2000LL * 1024 * 1024;
    QByteArray header = WavFixture::Make({.channels = 2, .sampleRate = 44100, .frames = 0});
    WavFixture::Put32(header, WavFixture::kDataSizeAt, static_cast<quint32>(kDataBytes));
    folder.Write("long.wav", header);
    ASSERT_EQ(truncate(QFile::encodeName(Path("long.wav")).constData(), header.size() + kDataBytes),
              0);
    const qint64 before = ResidentBytes();
    qint64 most = before;
    PlayAndExpect("long.wav", false);
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(50);
        most = std::max(most, ResidentBytes());
    }
    EXPECT_LT(most - before, 64 * 1024 * 1024) << "the sound took " << (most - before) << " bytes";
    PlayAndExpect("Katt.wav", false);
    EXPECT_EQ(events[seen - 2], "stopped " + Path("long.wav"));
}
#endif
