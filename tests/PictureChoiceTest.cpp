#include "PlayWindowFixture.h"
#include "ProgramWindows.h"
#include "play/frmBildVal.h"

#include <QTest>

namespace {

class PictureChoiceTest : public PlayWindowFixture {
protected:
    void SetUp() override {
        WritePicture("a.jpg", Qt::red);
        WritePicture("b.jpg", Qt::green);
        WritePicture("c.bmp", Qt::blue);
        WriteSound("a.wav");
        WriteSound("b.wav");
        WriteSound("c.wav");
        EnterGame();
    }

    static ImageView* Arrow(TFormBildVal& window) { return View(window, "Image2"); }
};

TEST_F(PictureChoiceTest, OpensOnTheCursorPictureBesideTheArrowSilently) {
    settings.SetChecked(Setting::CheckBoxAnySound, true);
    library.lboxFiles.SetItemIndex(1);
    library.LBoxLjudFiles.SetItemIndex(2);
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("BildVal"));
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    EXPECT_EQ(window.Rules().PictureName, QStringLiteral("b.jpg"));
    EXPECT_FALSE(Arrow(window)->Picture().image.isNull());
    EXPECT_EQ(Arrow(window)->Picture().pictureSize, QSize(345, 338));
    // The arrow's own pixels for every pixel of the screen: its larger picture where
    // there are two to a point, never the smaller one enlarged.
    const qreal ratio = window.devicePixelRatioF();
    QImage arrow(ratio > 1 ? ":/assets/arrow@2x.jpg" : ":/assets/arrow.jpg");
    arrow.setDevicePixelRatio(ratio);
    EXPECT_TRUE(Arrow(window)->Picture().image.convertToFormat(arrow.format()) == arrow);
    EXPECT_FALSE(Arrow(window)->Stretch());
    // The window shows no hints; the arrow's text only describes it.
    EXPECT_EQ(HintOver(Arrow(window)), QString());
    EXPECT_EQ(Arrow(window)->accessibleDescription(), QStringLiteral("Nästa bild..."));
    EXPECT_TRUE(platform.sounds.isEmpty());
    EXPECT_EQ(library.LBoxLjudFiles.ItemIndex(), 2);
    EXPECT_EQ(window.Rules().InputGate, 1);
    // The close mark over the arrow pane's top right corner.
    EXPECT_EQ(CloseMark(window)->geometry(), QRect(1024 - 72, -24, 72, 120));
    EXPECT_TRUE(CloseMark(window)->isVisible());
}

TEST_F(PictureChoiceTest, PanesTakeHalfTheOuterWidthRoundedToEven) {
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    const int frame = window.frameGeometry().width() - window.width();
    // outer width, picture pane, arrow pane
    const int cases[][3] = {{1024, 512, 504}, {1023, 512, 504}, {1021, 510, 502}, {1027, 514, 506}};
    for (const auto& c : cases) {
        window.resize(c[0] - frame, 600);
        ASSERT_TRUE(WaitUntil([&] { return window.frameGeometry().width() == c[0]; })) << c[0];
        EXPECT_EQ(View(window)->geometry(), QRect(0, 0, c[1], 600)) << c[0];
        EXPECT_EQ(Arrow(window)->geometry(), QRect(window.width() - c[2], 0, c[2], 600)) << c[0];
    }
}

TEST_F(PictureChoiceTest, ClickOnThePicturePlaysItsSoundThroughTheGate) {
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    QTest::mouseClick(View(window), Qt::LeftButton);
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(platform.sounds, QStringList("a.wav"));
    Tick(window, 2);
    settings.SetChecked(Setting::CheckBoxLjud, true);
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(platform.sounds, QStringList("a.wav"));
    // Silent, but the gate closed all the same.
    EXPECT_EQ(window.Rules().InputGate, 0);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
}

TEST_F(PictureChoiceTest, ClickOnTheArrowShowsTheNextAndStopsTheSound) {
    settings.SetChecked(Setting::CheckBoxCursor, true);
    settings.SetChecked(Setting::CheckBoxColor, true);
    library.lboxFiles.SetItemIndex(2);
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor);
    settings.SetChecked(Setting::CheckBoxCursor, false);
    QTest::mouseClick(Arrow(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    EXPECT_EQ(library.lboxFiles.ItemIndex(), 0);
    EXPECT_EQ(platform.sounds, QStringList("none001.wav"));
    EXPECT_EQ(Background(window), QColor(0, 0, 0));
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(Arrow(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
}

TEST_F(PictureChoiceTest, DefaultKeysSpacePlaysOtherKeysAdvance) {
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(platform.sounds, QStringList("a.wav"));
    Tick(window, 2);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    Tick(window, 2);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(platform.sounds, QStringList({"a.wav", "none001.wav", "b.wav"}));
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_TRUE(settingsWindow.isVisible());
    settingsWindow.hide();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(platform.sounds.last(), QStringLiteral("none001.wav"));
}

TEST_F(PictureChoiceTest, SoundKeyWinsOverTheAdvanceKey) {
    settings.SetText(Setting::ComboBoxLjudKey, QStringLiteral("VK_RIGHT"));
    settings.SetText(Setting::ComboBoxBildKey, QStringLiteral("VK_RIGHT"));
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&window, Qt::Key_Right);
        Tick(window, 2);
    }
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    EXPECT_EQ(platform.sounds, QStringList({"a.wav", "a.wav", "a.wav"}));
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
}

TEST_F(PictureChoiceTest, LeftAsSoundKeyStepsBackAndPlaysTheShownPicture) {
    settings.SetText(Setting::ComboBoxLjudKey, QStringLiteral("VK_LEFT"));
    library.lboxFiles.SetItemIndex(1);
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(platform.sounds, QStringList("b.wav"));
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    Tick(window, 2);
    QTest::mouseClick(Arrow(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
}

TEST_F(PictureChoiceTest, TimedAdvancePlaysTheNewSoundUnlessAClickCameFirst) {
    settings.SetChecked(Setting::CheckBoxTime, true);
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("5"));
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    Tick(window, 51);
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    EXPECT_EQ(platform.sounds, QStringList({"none001.wav", "b.wav"}));

    Tick(window, 50);
    QTest::mouseClick(View(window), Qt::LeftButton);  // accepted just before
    Tick(window, 1);
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    EXPECT_EQ(platform.sounds, QStringList({"none001.wav", "b.wav", "b.wav"}));

    settings.SetChecked(Setting::CheckBoxLjud, true);
    Tick(window, 51);
    EXPECT_EQ(Shown(window), QStringLiteral("c.bmp"));
    EXPECT_EQ(platform.sounds.last(), QStringLiteral("none001.wav"));
}

TEST_F(PictureChoiceTest, PictureThatCannotBeLoadedEndsTheAdvanceAfterThePointer) {
    WriteBrokenPicture("b2.jpg");
    EnterGame();  // a.jpg b.jpg b2.jpg c.bmp
    library.lboxFiles.SetItemIndex(1);
    settings.SetChecked(Setting::CheckBoxColor, true);
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    settings.SetChecked(Setting::CheckBoxCursor, true);
    QTest::mouseClick(Arrow(window), Qt::LeftButton);
    EXPECT_EQ(platform.failures, QStringList("JPEG error #53."));
    EXPECT_TRUE(Shown(window).isEmpty());
    EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(library.LBoxColor.ItemIndex(), -1);
    EXPECT_TRUE(platform.sounds.isEmpty());
    Tick(window, 2);
    QTest::mouseClick(Arrow(window), Qt::LeftButton);
    EXPECT_EQ(platform.failures.size(), 2);
    EXPECT_EQ(library.lboxFiles.ItemIndex(), 1);
}

}  // namespace
