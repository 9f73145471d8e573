#include "BusyDecoders.h"
#include "PlayWindowFixture.h"
#include "ProgramWindows.h"
#include "app/frmMainl.h"
#include "platform/DecodeJob.h"
#include "platform/PictureLayout.h"
#include "platform/QtPlatform.h"
#include "play/frmBildSpel.h"
#include "play/frmBildVal.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QThreadPool>

#include <cstdio>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

class PictureShowTest : public PlayWindowFixture {
protected:
    void SetUp() override {
        WritePicture("a.jpg", Qt::red);
        WritePicture("b.bmp", Qt::green);
        WritePicture("C.JPG", Qt::blue);
        WritePicture("d.jpg", Qt::yellow);
        WriteSound("a.wav");
        WriteSound("c.wav");
        WriteSound("none001.wav");
        EnterGame();
    }

    // Lets every picture that is being decoded ahead finish, and one that waited for
    // a stopped one start and finish.
    static void DecodingDone() {
        DecodeJob::Pool().waitForDone();
        QCoreApplication::processEvents();
        DecodeJob::Pool().waitForDone();
    }
};

TEST_F(PictureShowTest, OpensFullScreenOnThePictureUnderTheCursorWithItsSound) {
    library.lboxFiles.SetItemIndex(2);
    settings.SetChecked(Setting::CheckBoxLjud, true);
    TFormBilder window(library, settings);
    StoppedTimer(window);

    EXPECT_EQ(window.windowTitle(), QStringLiteral("BildSpel"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(window.frameGeometry(),
              QRect(screen->availableGeometry().topLeft(),
                    QSize(screen->availableGeometry().width(), screen->geometry().height())));
    EXPECT_EQ(View(window)->geometry(), window.rect());
    EXPECT_EQ(Shown(window), QStringLiteral("C.JPG"));
    EXPECT_EQ(window.Rules().PictureName, QStringLiteral("C.JPG"));
    // Sound off is not asked at creation.
    EXPECT_EQ(platform.sounds, QStringList("c.wav"));
    EXPECT_EQ(window.Rules().InputGate, 1);
    EXPECT_EQ(Background(window), window.palette().color(QPalette::Button));

    window.show();
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("d.jpg"));
    EXPECT_EQ(library.lboxFiles.ItemIndex(), 3);
    EXPECT_EQ(platform.sounds, QStringList("c.wav"));
    EXPECT_EQ(window.Rules().InputGate, 0);
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(PictureShowTest, EveryAcceptedAdvanceShowsTheNextWithSoundAndWrapsAround) {
    library.lboxFiles.SetItemIndex(3);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    const char* expected[] = {"a.jpg", "b.bmp", "C.JPG", "d.jpg", "a.jpg"};
    for (const char* name : expected) {
        QTest::mouseClick(View(window), Qt::LeftButton);
        // Refused: the gate is closed until the second tick with the key time "100".
        QTest::mouseClick(View(window), Qt::LeftButton);
        EXPECT_EQ(Shown(window), QLatin1String(name));
        Tick(window, 1);
        EXPECT_EQ(window.Rules().InputGate, 100);
        Tick(window, 1);
        EXPECT_EQ(window.Rules().InputGate, 1);
    }
    // d.jpg, then each advance's sound where there is one.
    EXPECT_EQ(platform.sounds, QStringList({"a.wav", "c.wav", "a.wav"}));
    EXPECT_EQ(library.lboxFiles.ItemIndex(), 0);
}

TEST_F(PictureShowTest, AdvanceKeyDecidesWhichKeysAdvance) {
    settings.SetText(Setting::ComboBoxBildKey, QStringLiteral("VK_SPACE"));
    library.lboxFiles.SetItemIndex(1);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();

    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Shift);
    EXPECT_EQ(Shown(window), QStringLiteral("b.bmp"));
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(Shown(window), QStringLiteral("C.JPG"));
    Tick(window, 2);
    // Left, then Space: the picture before the one shown.
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(Shown(window), QStringLiteral("C.JPG"));
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(Shown(window), QStringLiteral("b.bmp"));

    settings.SetText(Setting::ComboBoxBildKey, QStringLiteral("-- Any key --"));
    Tick(window, 2);
    QTest::keyClick(&window, Qt::Key_Shift);
    EXPECT_EQ(Shown(window), QStringLiteral("C.JPG"));
}

TEST_F(PictureShowTest, LeftStepsBackEvenWhenTheAdvanceIsRefused) {
    // Picture 3 of 4 on show; the first Left shows 2, the second (gate closed)
    // moves the cursor only, and the next accepted advance shows the one before.
    library.lboxFiles.SetItemIndex(2);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(Shown(window), QStringLiteral("b.bmp"));
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(Shown(window), QStringLiteral("b.bmp"));
    EXPECT_EQ(library.lboxFiles.ItemIndex(), 3);
    Tick(window, 2);
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
}

TEST_F(PictureShowTest, CloseMarkPointerAndColoursFollowTheSettings) {
    settings.SetChecked(Setting::CheckBoxCursor, true);
    settings.SetChecked(Setting::CheckBoxColor, true);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();

    QLabel* mark = CloseMark(window);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->text(), QStringLiteral("X"));
    EXPECT_EQ(mark->geometry(), QRect(window.width() - 72, -24, 72, 120));
    EXPECT_EQ(mark->font().pixelSize(), 93);
    EXPECT_TRUE(mark->font().bold());
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(mark->alignment(), Qt::AlignRight | Qt::AlignTop);
    EXPECT_FALSE(mark->autoFillBackground());
    window.resize(700, 500);
    // Anchored to the top and right edges.
    EXPECT_TRUE(WaitUntil([&] { return mark->geometry() == QRect(700 - 72, -24, 72, 120); }));

    EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor);
    settings.SetChecked(Setting::CheckBoxCursor, false);
    EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor);
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Background(window), QColor(0, 0, 0));
    Tick(window, 2);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(Background(window), QColor(0, 128, 0));
    EXPECT_EQ(library.LBoxColor.ItemIndex(), 1);
}

TEST_F(PictureShowTest, CloseMarkHiddenWhenSwitchedOff) {
    settings.SetChecked(Setting::CheckBoxAvsluta, false);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    EXPECT_FALSE(CloseMark(window)->isVisible());
    // Switching it on during the show changes nothing until the next show.
    settings.SetChecked(Setting::CheckBoxAvsluta, true);
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_FALSE(CloseMark(window)->isVisible());
}

TEST_F(PictureShowTest, EscCloseMarkAndTitleBarCloseAndStopTheSound) {
    for (int way = 0; way < 3; ++way) {
        platform.sounds.clear();
        TFormBilder window(library, settings);
        StoppedTimer(window);
        window.show();
        if (way == 0) {
            QTest::keyClick(&window, Qt::Key_Escape);
        } else if (way == 1) {
            QTest::mouseClick(CloseMark(window), Qt::LeftButton, {}, QPoint(60, 60));
        } else {
            window.close();
        }
        EXPECT_FALSE(window.isVisible()) << way;
        EXPECT_EQ(platform.sounds.last(), QStringLiteral("none001.wav")) << way;
    }
}

TEST_F(PictureShowTest, F2ShowsTheSettingsBesideTheShow) {
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_TRUE(settingsWindow.isVisible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    EXPECT_EQ(window.Rules().InputGate, 1);
    settingsWindow.hide();
}

TEST_F(PictureShowTest, StretchChangedDuringTheShowActsAtTheNextAdvance) {
    ASSERT_TRUE(settings.Checked(Setting::CheckBoxStrech));
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    window.resize(400, 300);
    ASSERT_TRUE(WaitUntil([&] { return View(window)->size() == QSize(400, 300); }));
    EXPECT_TRUE(View(window)->Stretch());
    DecodingDone();
    settings.SetChecked(Setting::CheckBoxStrech, false);
    EXPECT_TRUE(View(window)->Stretch());
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_FALSE(View(window)->Stretch());
    // Never the picture decoded ahead, enlarged, for the view as it was.
    EXPECT_EQ(Shown(window), QStringLiteral("b.bmp"));
    EXPECT_EQ(View(window)->Picture().image.size(), QSize(40, 30) * window.devicePixelRatioF());
}

TEST_F(PictureShowTest, NextPictureIsDecodedAheadAndOnlyUsedForTheSameRequest) {
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    DecodingDone();
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("b.bmp"));

    // A step back changes the next picture: what was decoded ahead is not shown.
    Tick(window, 2);
    DecodingDone();
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    Tick(window, 2);
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(Shown(window), QStringLiteral("d.jpg"));
    EXPECT_TRUE(platform.failures.isEmpty());
}

// Decoding ahead changes nothing the user sees: a picture that changed or is gone
// since it was decoded ahead is met as it is at the advance.
TEST_F(PictureShowTest, PictureChangedOrGoneAfterDecodingAheadIsMetAsItIsNow) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "gone" : "changed");
        library.lboxFiles.SetItemIndex(0);
        TFormBilder window(library, settings);
        StoppedTimer(window);
        window.show();
        DecodingDone();
        if (gone) {
            ASSERT_TRUE(QFile::remove(game.PathOf("b.bmp")));
        } else {
            WritePicture("b.bmp", Qt::magenta, QSize(80, 60));
        }
        QTest::mouseClick(View(window), Qt::LeftButton);
        if (gone) {
            EXPECT_EQ(platform.failures,
                      QStringList("Cannot open file \"b.bmp\". No such file or directory."));
            EXPECT_TRUE(Shown(window).isEmpty());
            EXPECT_EQ(library.lboxFiles.ItemIndex(), 0);
        } else {
            EXPECT_EQ(Shown(window), QStringLiteral("b.bmp"));
            EXPECT_EQ(View(window)->Picture().image.pixelColor(40, 30), QColor(Qt::magenta));
            EXPECT_TRUE(platform.failures.isEmpty());
        }
    }
}

#ifndef Q_OS_WIN
// On a high-density screen a picture is decoded at the size it is drawn at in the
// screen's pixels, and so is the one decoded ahead, which the advance then shows.
TEST_F(PictureShowTest, PicturesHaveThePixelsOfTheScreenAlsoWhenDecodedAhead) {
    WritePicture("a.jpg", Qt::red, QSize(2400, 1600));
    library.lboxFiles.SetItemIndex(0);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    const ImageView* view = View(window);
    const qreal ratio = window.devicePixelRatioF();
    auto expectScreenPixels = [&] {
        const ImageView::Decoded& shown = view->Picture();
        const QSize drawn =
            PictureLayout::DrawnRect(view->width(), view->height(), shown.pictureSize.width(),
                                     shown.pictureSize.height(), view->Stretch(),
                                     view->Proportional(), false)
                .size();
        // Pixels for every pixel of the screen the picture covers (the window may
        // have grown smaller since: the sharper picture is kept).
        for (const auto& [pixels, points] : {std::pair(shown.image.width(), drawn.width()),
                                             std::pair(shown.image.height(), drawn.height())}) {
            EXPECT_GE(pixels, points * ratio);
            EXPECT_LE(pixels, points * ratio * 1.02);
        }
        EXPECT_EQ(shown.image.devicePixelRatio(), ratio);
    };
    expectScreenPixels();  // larger than the window
    DecodingDone();
    // b.bmp drawn again in another colour with the size and time it had: only the
    // picture decoded before is still green.
    const QByteArray path = QFile::encodeName(game.PathOf("b.bmp"));
    struct stat before {};
    ASSERT_EQ(stat(path.constData(), &before), 0);
    WritePicture("b.bmp", Qt::magenta);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("b.bmp"));
    EXPECT_EQ(view->Picture().image.pixelColor(0, 0), QColor(Qt::green));
    expectScreenPixels();  // stretched, as the settings say at first
    EXPECT_TRUE(platform.failures.isEmpty());
}
#endif

// With every decoding thread taken (as by files that never answer), decoding
// ahead cannot start; the show still shows each picture asked for and closes.
TEST_F(PictureShowTest, GoesOnWhileEveryDecodingThreadIsBusy) {
    BusyDecoders busy;
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    for (const char* name : {"b.bmp", "C.JPG"}) {
        QTest::mouseClick(View(window), Qt::LeftButton);
        EXPECT_EQ(Shown(window), QLatin1String(name));
        Tick(window, 2);
    }
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(PictureShowTest, PictureThatCannotBeLoadedStopsTheShowThere) {
    WriteBrokenPicture("c2.jpg");
    EnterGame();  // a.jpg b.bmp C.JPG c2.jpg d.jpg
    library.lboxFiles.SetItemIndex(2);
    settings.SetChecked(Setting::CheckBoxColor, true);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    DecodingDone();
    platform.sounds.clear();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QTest::mouseClick(View(window), Qt::LeftButton);
        EXPECT_EQ(platform.failures.size(), attempt);
        EXPECT_EQ(platform.failures.last(), QStringLiteral("JPEG error #53."));
        EXPECT_TRUE(Shown(window).isEmpty());
        EXPECT_EQ(library.lboxFiles.ItemIndex(), 2);
        EXPECT_EQ(window.Rules().PictureName, QStringLiteral("C.JPG"));
        Tick(window, 2);
    }
    EXPECT_TRUE(platform.sounds.isEmpty());
    EXPECT_EQ(library.LBoxColor.ItemIndex(), -1);
    // Going back reaches the pictures before it.
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(Shown(window), QStringLiteral("b.bmp"));
}

TEST_F(PictureShowTest, NoPictureUnderTheCursorOpensAnEmptyWindow) {
    library.lboxFiles.SetItemIndex(-1);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    EXPECT_EQ(platform.failures, QStringList("List index out of bounds (-1)"));
    EXPECT_TRUE(Shown(window).isEmpty());
    EXPECT_TRUE(platform.sounds.isEmpty());
    EXPECT_EQ(window.Rules().InputGate, 0);
    window.show();
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_TRUE(Shown(window).isEmpty());
    Tick(window, 2);
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
}

TEST_F(PictureShowTest, RandomSoundsStartAtTheSoundCursor) {
    settings.SetChecked(Setting::CheckBoxAnySound, true);
    library.LBoxLjudFiles.SetItemIndex(1);  // a.wav c.wav none001.wav
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(View(window), Qt::LeftButton);
        Tick(window, 2);
    }
    EXPECT_EQ(platform.sounds, QStringList({"c.wav", "none001.wav", "a.wav", "c.wav"}));
}

TEST_F(PictureShowTest, TimedAdvanceComesAfterThePeriodWithSoundAndColour) {
    settings.SetChecked(Setting::CheckBoxTime, true);
    settings.SetChecked(Setting::CheckBoxColor, true);
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("2"));
    library.lboxFiles.SetItemIndex(3);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    Tick(window, 20);
    EXPECT_EQ(Shown(window), QStringLiteral("d.jpg"));
    Tick(window, 1);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    EXPECT_EQ(platform.sounds, QStringList("a.wav"));
    EXPECT_EQ(Background(window), QColor(0, 0, 0));
}

TEST_F(PictureShowTest, TimerTicksEveryHundredMilliseconds) {
    TFormBilder window(library, settings);
    const QTimer* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
}

// The first tick can come before the show has the keyboard. A failure there is
// still reported over the show, which has the keyboard when the report is read.
TEST_F(PictureShowTest, FailureAtATickIsReportedOverTheShow) {
    settings.SetChecked(Setting::CheckBoxTime, true);
    settings.SetText(Setting::ComboBoxTime, "abc");
    QWidget start;
    start.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&start));
    TFormBilder show(library, settings);
    start.setEnabled(false);  // as while the show is open modally
    QtPlatform boxes;
    Platform::Set(&boxes);
    QWidget* owner = nullptr;
    QString text;
    WhenOpen([] { return QApplication::activeModalWidget(); },
             [&](QWidget& box) {
                 owner = box.parentWidget();
                 text = static_cast<QMessageBox&>(box).text();
                 static_cast<QMessageBox&>(box).done(QMessageBox::Ok);
             });
    show.show();
    // The window manager has not yet handed the keyboard to the show.
    start.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner != nullptr; }, 5000));
    EXPECT_EQ(owner, &show);
    EXPECT_EQ(text, "'abc' is not a valid integer value.");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &show; }));
    Platform::Set(&platform);
}

// The start window opens the play window of the mode modally and destroys it
// when it closes.
TEST_F(PictureShowTest, StartWindowOpensEachModeModally) {
    TFormMain start(settings);
    FormMain = &start;
    GameLibrary& startLibrary = start.Library();
    startLibrary.CurrentDir = game.Path();
    startLibrary.LoadFiles();
    start.show();

    QStringList seen;
    auto closeWhenOpen = [&seen] {
        QTimer::singleShot(0, [&seen] {
            QWidget* active = FormBilder != nullptr ? static_cast<QWidget*>(FormBilder)
                                                    : static_cast<QWidget*>(FormBildVal);
            seen.append(active->windowTitle() + (FormMain->isEnabled() ? " over enabled" : ""));
            QTest::keyClick(active, Qt::Key_Escape);
        });
    };
    closeWhenOpen();
    start.BitBtn1Click();
    closeWhenOpen();
    start.BitBtn5Click();
    EXPECT_EQ(seen, QStringList({"BildSpel", "BildVal"}));
    EXPECT_EQ(FormBilder, nullptr);
    EXPECT_EQ(FormBildVal, nullptr);
    EXPECT_TRUE(start.isEnabled());
    FormMain = nullptr;
}

#ifndef Q_OS_WIN

// A game folder copied from an old Windows disk: its names are Windows-1252 bytes.
TEST_F(PictureShowTest, PlaysAGameWhoseNamesAreNotUtf8) {
    const QByteArray base = QFile::encodeName(game.Path());
    ASSERT_EQ(mkdir(base + "/F\xe4rger", 0755), 0);
    WritePicture("r.jpg", Qt::red);
    WritePicture("g.jpg", Qt::green);
    ASSERT_EQ(std::rename(base + "/r.jpg", base + "/F\xe4rger/R\xf6"
                                                  "d.jpg"),
              0);
    ASSERT_EQ(std::rename(base + "/g.jpg", base + "/F\xe4rger/Gr\xf6n.jpg"), 0);
    library.LoadFiles();
    library.ListBoxDir.SetItemIndex(
        static_cast<int>(library.ListBoxDir.Items().indexOf(QStringLiteral("Färger"))));
    library.ListBoxDirClick();
    EXPECT_EQ(library.CurrentDir, QFileInfo(game.Path()).canonicalFilePath() + "/Färger");
    EXPECT_EQ(library.lboxFiles.Items(), QStringList({"Grön.jpg", "Röd.jpg"}));

    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    EXPECT_EQ(Shown(window), QStringLiteral("Grön.jpg"));
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("Röd.jpg"));
    EXPECT_TRUE(platform.failures.isEmpty());
}

#endif

}  // namespace
