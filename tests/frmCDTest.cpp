#include "RecordingMediaDevice.h"
#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "music/MusicPlayer.h"
#include "music/frmCD.h"
#include "platform/CursorList.h"
#include "platform/ImageView.h"
#include "platform/ShowModal.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using Mode = RecordingMediaDevice::Mode;

class FormCDTest : public testing::Test {
protected:
    FormCDTest() {
        settings.SetText(Setting::EditDir, folder.Path());
        for (const char* colour : {"clBlack", "clGreen", "clMarron"}) {
            colours.Add(QLatin1String(colour));
        }
        folder.Write("a.mp3");
        folder.Write("b.mp3");
        folder.Write("c.mp3");
    }

    // Creates the window on a recording device and shows it.
    TFormCD& Show() {
        auto recording = std::make_unique<RecordingMediaDevice>();
        device = recording.get();
        form = std::make_unique<TFormCD>(settings, colours, std::move(recording));
        form->show();
        return *form;
    }

    ImageView* Picture(const char* name) const { return form->findChild<ImageView*>(name); }
    QLabel* Mark() const { return form->findChild<QLabel*>("Label1"); }

    // A key press, marked as a repeat of a held key or not, and its release, at the
    // system's time `time` (in milliseconds; 0 for the next millisecond).
    void Press(int key, bool repeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               quint64 time = 0) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), repeat);
        Send(press, time);
    }
    void Release(int key, bool repeat = false, quint64 time = 0) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), repeat);
        Send(release, time);
    }
    void Send(QKeyEvent& event, quint64 time) {
        clock = time != 0 ? time : clock + 1;
        event.setTimestamp(clock);
        QApplication::sendEvent(form.get(), &event);
    }

    RecordingPlatform platform;
    TempFolder folder;
    Settings settings;
    CursorList colours{false};
    RecordingMediaDevice* device = nullptr;
    std::unique_ptr<TFormCD> form;
    quint64 clock = 0;
};

TEST_F(FormCDTest, CoversTheWorkAreaAndSharesItsWidthBetweenThePictures) {
    Show();
    EXPECT_TRUE(form->windowState().testFlag(Qt::WindowMaximized));

    form->setWindowState(Qt::WindowNoState);
    for (int outer : {1023, 1025, 800}) {
        SCOPED_TRACE(outer);
        const int frame = form->frameGeometry().width() - form->width();
        form->resize(outer - frame, 500);
        const int half = MusicPlayer::HalfWidth(outer);
        EXPECT_EQ(Picture("Image1")->geometry(), QRect(0, 0, half, 500));
        EXPECT_EQ(Picture("Image2")->geometry(),
                  QRect(form->width() - (half - 8), 0, half - 8, 500));
    }
    for (const char* name : {"Image1", "Image2"}) {
        EXPECT_TRUE(Picture(name)->Proportional());
        EXPECT_TRUE(Picture(name)->Center());
        EXPECT_FALSE(Picture(name)->Stretch());
        EXPECT_FALSE(Picture(name)->Picture().image.isNull()) << name;
    }
}

TEST_F(FormCDTest, TheCaptionNamesTheFileOpenedAndKeysGoOnToTheNext) {
    Show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("MP3 spelare - låt: a.mp3"));
    EXPECT_EQ(device->mode, Mode::Stopped);
    EXPECT_EQ(form->Player().PlayState, QStringLiteral("stop"));

    Press(Qt::Key_Right);
    Release(Qt::Key_Right);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("MP3 spelare - Låt: b.mp3"));
    Press(Qt::Key_Space);
    Release(Qt::Key_Space);
    EXPECT_EQ(device->mode, Mode::Playing);
    EXPECT_EQ(device->openFile, folder.PathOf("b.mp3"));
}

TEST_F(FormCDTest, AHeldKeyGoesOnOneFileUntilItIsReleased) {
    Show();
    // A held key repeats as a release and a press at the same time. X11 leaves the
    // first pair unmarked and marks the later ones as repeats.
    Press(Qt::Key_Right, false, Qt::NoModifier, 1000);
    Release(Qt::Key_Right, false, 1660);
    Press(Qt::Key_Right, false, Qt::NoModifier, 1660);
    for (quint64 time = 1700; time < 1900; time += 40) {
        Release(Qt::Key_Right, true, time);
        Press(Qt::Key_Right, true, Qt::NoModifier, time);
    }
    EXPECT_EQ(form->Player().lboxFiles.ItemIndex(), 1);
    Release(Qt::Key_Right, false, 1910);
    Press(Qt::Key_Shift, false, Qt::ShiftModifier, 2500);
    EXPECT_EQ(form->Player().lboxFiles.ItemIndex(), 2);
    // Released and pressed again, even at once, the key goes on again.
    Release(Qt::Key_Shift, false, 2600);
    Press(Qt::Key_Right, false, Qt::NoModifier, 2600);
    EXPECT_EQ(form->Player().lboxFiles.ItemIndex(), 0);
}

// Tab without Ctrl and Alt moves the focus and is no key of the player's.
TEST_F(FormCDTest, TabIsNoKeyButCtrlTabIs) {
    Show();
    Press(Qt::Key_Tab);
    Release(Qt::Key_Tab);
    Press(Qt::Key_Backtab, false, Qt::ShiftModifier);
    Release(Qt::Key_Backtab);
    EXPECT_EQ(form->Player().lboxFiles.ItemIndex(), 0);
    EXPECT_EQ(form->Player().KeyReady, 1);
    Press(Qt::Key_Tab, false, Qt::ControlModifier);
    EXPECT_EQ(form->Player().lboxFiles.ItemIndex(), 1);
}

TEST_F(FormCDTest, ThePicturesPlayAndGoOn) {
    Show();
    QTest::mouseClick(Picture("Image1"), Qt::LeftButton);
    EXPECT_EQ(device->mode, Mode::Playing);
    QTest::mouseClick(Picture("Image1"), Qt::LeftButton);
    EXPECT_EQ(device->mode, Mode::Paused);
    QTest::mouseClick(Picture("Image2"), Qt::LeftButton);
    EXPECT_EQ(form->Player().lboxFiles.ItemIndex(), 1);
    EXPECT_EQ(form->Player().PlayState, QStringLiteral("pause"));
}

TEST_F(FormCDTest, NextFileStepsTheBackgroundColourWhenAsked) {
    settings.SetChecked(Setting::CheckBoxColor, true);
    Show();
    const QColor face = form->palette().color(QPalette::Window);
    QTest::mouseClick(Picture("Image2"), Qt::LeftButton);
    EXPECT_EQ(colours.ItemIndex(), 0);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 0, 0));
    QTest::mouseClick(Picture("Image2"), Qt::LeftButton);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 128, 0));
    // The colour list's "clMarron" means maroon.
    QTest::mouseClick(Picture("Image2"), Qt::LeftButton);
    EXPECT_EQ(colours.ItemIndex(), 2);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(128, 0, 0));
    QTest::mouseClick(Picture("Image2"), Qt::LeftButton);
    EXPECT_EQ(colours.ItemIndex(), 0);
    EXPECT_NE(face, QColor(0, 0, 0));
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(FormCDTest, TheCloseMarkSitsInTheTopRightCornerAndCloses) {
    Show();
    QLabel* mark = Mark();
    ASSERT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->text(), QStringLiteral("X"));
    EXPECT_EQ(mark->geometry(), QRect(form->width() - 72, -24, 72, 120));
    EXPECT_EQ(mark->font().pixelSize(), 93);
    EXPECT_TRUE(mark->font().bold());
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(Qt::red));

    QTest::mouseClick(Picture("Image1"), Qt::LeftButton);
    QTest::mouseClick(mark, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(device->calls.last(), QStringLiteral("Close"));
    EXPECT_EQ(device->mode, Mode::NotOpen);
}

TEST_F(FormCDTest, TheCloseMarkIsHiddenWhenTheSettingSaysSo) {
    settings.SetChecked(Setting::CheckBoxAvsluta, false);
    Show();
    EXPECT_FALSE(Mark()->isVisible());
}

TEST_F(FormCDTest, EscClosesAndStopsTheMusicAndF2ShowsTheSettings) {
    TfrmInstallningar settingsWindow(settings, folder.PathOf("Pomilo.ini"));
    frmInstallningar = &settingsWindow;
    Show();
    Press(Qt::Key_F2);
    EXPECT_TRUE(settingsWindow.isVisible());
    EXPECT_TRUE(form->isVisible());

    // F2 leaves the key gate open.
    Press(Qt::Key_Space);
    EXPECT_EQ(device->mode, Mode::Playing);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(device->mode, Mode::NotOpen);
    form.reset();
    frmInstallningar = nullptr;
}

TEST_F(FormCDTest, AFirstFileThatIsNoMusicGivesTheMessageAsTheWindowShows) {
    folder.Write("0.txt");
    auto recording = std::make_unique<RecordingMediaDevice>();
    recording->canOpen = [](const QString& name) { return !name.endsWith(QLatin1String(".txt")); };
    device = recording.get();
    form = std::make_unique<TFormCD>(settings, colours, std::move(recording));
    EXPECT_TRUE(platform.messages.isEmpty());
    form->show();
    EXPECT_EQ(platform.messages,
              QStringList({QStringLiteral("Problem att läsa musikfilen...!!!")}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("MP3 spelare - låt: 0.txt"));
}

TEST_F(FormCDTest, AnEmptyMusicListSaysWhereItLookedAndThatF2ChangesIt) {
    for (const QString& place : {folder.MakeDir("Tom"), folder.PathOf("Saknas")}) {
        SCOPED_TRACE(place.toStdString());
        settings.SetText(Setting::EditDir, place);
        Show();
        auto* note = form->findChild<QLabel*>("Label2");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(
            note->text(),
            QStringLiteral("Ingen musik i mappen \"%1\". Tryck F2 för att byta mapp.").arg(place));
        // Above the pictures, where it can be read.
        EXPECT_EQ(form->childAt(note->geometry().center()), note);
        EXPECT_TRUE(form->rect().contains(note->geometry()));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("MP3 spelare"));
        Press(Qt::Key_Right);
        EXPECT_TRUE(device->calls.filter("Open").isEmpty());
        EXPECT_TRUE(platform.messages.isEmpty());
    }
    settings.SetText(Setting::EditDir, folder.Path());
    Show();
    EXPECT_FALSE(form->findChild<QLabel*>("Label2")->isVisible());
}

}  // namespace

TEST_F(FormCDTest, ShownModallyOverItsOwnerItTakesKeysAndClicks) {
    QWidget owner;
    owner.show();
    auto recording = std::make_unique<RecordingMediaDevice>();
    device = recording.get();
    TFormCD window(settings, colours, std::move(recording), &owner);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(window.isEnabled());
        EXPECT_FALSE(owner.isEnabled());
        QTest::keyClick(&window, Qt::Key_Right);
        QTest::mouseClick(window.findChild<ImageView*>("Image1"), Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    ShowModal(window);
    EXPECT_EQ(window.Player().lboxFiles.ItemIndex(), 1);
    EXPECT_EQ(window.Player().PlayState, QStringLiteral("play"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(owner.isEnabled());
}
