#include "ProgramWindows.h"
#include "TempFolder.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/QtPlatform.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QAudioDevice>
#include <QDesktopServices>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QPointer>
#include <QSoundEffect>
#include <QTest>
#include <QtEndian>

namespace {

// A WAV file of a tenth of a second of silence, mono at 8000 Hz.
QByteArray Wav(quint16 formatTag, quint16 bits) {
    const quint32 rate = 8000;
    const quint16 blockAlign = bits / 8;
    const QByteArray samples(rate / 10 * blockAlign, bits == 8 ? '\x80' : '\0');
    QByteArray wav;
    auto put32 = [&wav](quint32 v) {
        wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4);
    };
    auto put16 = [&wav](quint16 v) {
        wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2);
    };
    wav.append("RIFF");
    put32(4 + 8 + 4 + 8 + 16 + 8 + samples.size());
    wav.append("WAVE");
    wav.append("LIST");  // a chunk before the format, as some editors write
    put32(4);
    wav.append("INFO");
    wav.append("fmt ");
    put32(16);
    put16(formatTag);
    put16(1);
    put32(rate);
    put32(rate * blockAlign);
    put16(blockAlign);
    put16(bits);
    wav.append("data");
    put32(samples.size());
    return wav + samples;
}

// Takes the addresses that the desktop would open, in place of a browser.
class UrlRecorder : public QObject {
    Q_OBJECT

public slots:
    void Open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

class QtPlatformTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FileSystem::SetCurrentDir(folder.Path()));
        folder.Write("Katt.wav", Wav(1, 16));
        folder.Write("u8.wav", Wav(1, 8));
        folder.Write("odd.wav", Wav(0x7777, 16));  // an encoding nobody decodes
        folder.Write("text.wav", "not a sound");
        folder.Write("none001.wav", Wav(1, 16));
    }
    QUrl Url(const QString& name) const { return QUrl::fromLocalFile(folder.PathOf(name)); }
    QSoundEffect* Effect() const { return platform.findChild<QSoundEffect*>(); }
    QMediaPlayer* Media() const { return platform.findChild<QMediaPlayer*>(); }

    TempFolder folder;
    QtPlatform platform;
};

}  // namespace

TEST_F(QtPlatformTest, PicksThePlayerByTheFileAndFallsBackToTheAlert) {
    EXPECT_TRUE(QFileInfo(platform.AlertSound().toLocalFile()).size() > 44);

    platform.PlaySound("katt.WAV");  // found without regard to case
    EXPECT_EQ(platform.SoundSource(), Url("Katt.wav"));
    EXPECT_EQ(Effect()->source(), Url("Katt.wav"));
    EXPECT_EQ(Media(), nullptr);

    // Other encodings go to the media player; the request ends the sound effect.
    platform.PlaySound("u8.wav");
    EXPECT_EQ(platform.SoundSource(), Url("u8.wav"));
    EXPECT_FALSE(Effect()->isPlaying());
    ASSERT_NE(Media(), nullptr);
    EXPECT_EQ(Media()->source(), Url("u8.wav"));

    // A missing name while that plays: the player goes, the alert plays.
    QPointer<QMediaPlayer> media = Media();
    platform.PlaySound("missing.wav");
    EXPECT_EQ(platform.SoundSource(), platform.AlertSound());
    EXPECT_EQ(Effect()->source(), platform.AlertSound());
    EXPECT_TRUE(QTest::qWaitFor([&] { return media.isNull(); }));

    platform.PlaySound("text.wav");
    EXPECT_EQ(platform.SoundSource(), platform.AlertSound());

    // A WAV that even the media player rejects ends with the alert.
    platform.PlaySound("odd.wav");
    EXPECT_EQ(platform.SoundSource(), Url("odd.wav"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return platform.SoundSource() == platform.AlertSound(); }, 5000));
    EXPECT_EQ(Effect()->source(), platform.AlertSound());

    platform.PlaySound("none001.wav");
    EXPECT_EQ(Effect()->source(), Url("none001.wav"));
}

// Needs an audio output (a sound server, even one with a null sink).
TEST_F(QtPlatformTest, PlaysThroughTheAudioOutput) {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        GTEST_SKIP() << "no audio output";
    }
    platform.PlaySound("Katt.wav");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Effect()->isPlaying(); }, 3000));
    platform.PlaySound("u8.wav");
    EXPECT_FALSE(Effect()->isPlaying());
    ASSERT_NE(Media(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Media() != nullptr && Media()->playbackState() == QMediaPlayer::PlayingState;
        },
        3000));
    EXPECT_EQ(platform.SoundSource(), Url("u8.wav"));
}

// Each box is as wide as its title needs in a window manager's title bar: the
// title in bold, with room for the bar's icon and buttons.
TEST_F(QtPlatformTest, BoxesAreWideEnoughForTheirTitle) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const std::function<void()> reports[] = {[this] { platform.ShowFailure("x"); },
                                             [this] { platform.ShowWarning("x"); },
                                             [this] { platform.ShowMessage("x"); }};
    for (const auto& report : reports) {
        QString title;
        int width = 0;
        WhenOpen([] { return QApplication::activeModalWidget(); },
                 [&](QWidget& box) {
                     title = box.windowTitle();
                     width = box.width();
                     static_cast<QMessageBox&>(box).done(QMessageBox::Ok);
                 });
        report();
        SCOPED_TRACE(title.toStdString());
        EXPECT_GE(width, metrics.horizontalAdvance(title) + 100);
    }
}

TEST_F(QtPlatformTest, OpensAddressesThroughTheDesktopAndReportsWhatCannotBeOpened) {
    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    platform.OpenUrl(Url("manual.html"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(desktop.urls, QList<QUrl>{Url("manual.html")});

    try {
        platform.OpenUrl(QUrl(QStringLiteral("http://[nowhere")));
        ADD_FAILURE() << "an address that cannot be opened passed";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.Message().startsWith(QStringLiteral("Kunde inte öppna ")))
            << failure.Message().toStdString();
    }
}

#include "QtPlatformTest.moc"
