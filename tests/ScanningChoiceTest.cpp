#include "PlayWindowFixture.h"
#include "play/ScanFrame.h"
#include "play/frmBildVal.h"

#include <QTest>

namespace {

using Target = Scanner::Target;

class ScanningChoiceTest : public PlayWindowFixture {
protected:
    void SetUp() override {
        WritePicture("a.jpg", Qt::red);
        WritePicture("b.jpg", Qt::green);
        WriteSound("a.wav");
        WriteSound("b.wav");
        EnterGame();
    }

    static ScanFrame* Frame(TFormBildVal& window) {
        return window.findChild<ScanFrame*>(QStringLiteral("ScanFrame"));
    }
    // The pane that the frame stands on, by its place.
    static QString Framed(TFormBildVal& window) {
        if (!Frame(window)->isVisible()) {
            return QStringLiteral("none");
        }
        if (Frame(window)->geometry() == View(window)->geometry()) {
            return QStringLiteral("picture");
        }
        if (Frame(window)->geometry() == View(window, "Image2")->geometry()) {
            return QStringLiteral("arrow");
        }
        return QStringLiteral("elsewhere");
    }
};

TEST_F(ScanningChoiceTest, StepTheAdvanceKeyMovesTheFrameAndTheSoundKeyChooses) {
    settings.Adapting().SetNumber(Adapt::Scan, 2);
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    EXPECT_EQ(Framed(window), QStringLiteral("picture"));
    EXPECT_EQ(Frame(window)->Color(), QColor(255, 0, 0));  // the text colour, "clRed"
    // Over the panes, under the close mark, and no clicks of its own.
    EXPECT_TRUE(Frame(window)->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(Framed(window), QStringLiteral("arrow"));
    // Within the key time the gate holds the next move back.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(Framed(window), QStringLiteral("arrow"));
    Tick(window, 2);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    EXPECT_EQ(platform.sounds, QStringList("none001.wav"));
    EXPECT_EQ(Framed(window), QStringLiteral("picture"));
    Tick(window, 2);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(platform.sounds, QStringList({"none001.wav", "b.wav"}));
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    // The frame does not move by itself, and a click points at what it chooses.
    Tick(window, 100);
    EXPECT_EQ(Framed(window), QStringLiteral("picture"));
    QTest::mouseClick(View(window, "Image2"), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    // Esc still closes.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ScanningChoiceTest, AutomaticTheFrameMovesByItselfAndAnyInputChoosesWhatItFrames) {
    settings.Adapting().SetNumber(Adapt::Scan, 1);
    settings.Adapting().SetNumber(Adapt::ScanMs, 500);
    settings.SetText(Setting::ComboBoxTextColor, QStringLiteral("clBlue"));
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    EXPECT_EQ(Frame(window)->Color(), QColor(0, 0, 255));
    Tick(window, 4);
    EXPECT_EQ(Framed(window), QStringLiteral("picture"));
    Tick(window, 1);
    EXPECT_EQ(Framed(window), QStringLiteral("arrow"));
    // A click on the picture chooses the framed arrow.
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    EXPECT_EQ(Framed(window), QStringLiteral("picture"));
    Tick(window, 2);
    // Space (the sound key) and any other key choose the framed picture alike.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(platform.sounds, QStringList({"none001.wav", "b.wav"}));
    Tick(window, 2);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(platform.sounds, QStringList({"none001.wav", "b.wav", "b.wav"}));
    EXPECT_EQ(Framed(window), QStringLiteral("picture"));
    // The frame keeps moving while the gate is shut: the choice waits for the gate.
    Tick(window, 5);
    EXPECT_EQ(Framed(window), QStringLiteral("arrow"));
    settings.SetText(Setting::ComboBoxTextColor, QStringLiteral("no colour"));
    Tick(window, 5);
    EXPECT_EQ(Framed(window), QStringLiteral("picture"));
    EXPECT_EQ(Frame(window)->Color(), QColor(255, 0, 0));
}

TEST_F(ScanningChoiceTest, WithoutScanningThereIsNoFrame) {
    TFormBildVal window(library, settings);
    ShowAtKnownSize(window);
    EXPECT_EQ(Framed(window), QStringLiteral("none"));
    Tick(window, 30);
    EXPECT_EQ(Framed(window), QStringLiteral("none"));
    // Turned on while the window is open, the frame shows at the next tick.
    settings.Adapting().SetNumber(Adapt::Scan, 2);
    Tick(window, 1);
    EXPECT_EQ(Framed(window), QStringLiteral("picture"));
}

}  // namespace
