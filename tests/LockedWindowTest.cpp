#include "PlayWindowFixture.h"
#include "ProgramWindows.h"
#include "TempFolder.h"
#include "overview/frmShowAll.h"
#include "platform/FileSystem.h"
#include "platform/LockRing.h"
#include "play/frmBildSpel.h"
#include "play/frmBildVal.h"
#include "settings/SettingsFile.h"
#include "settings/frmAnpassa.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

class LockedWindowTest : public PlayWindowFixture {
protected:
    void SetUp() override {
        WritePicture("a.jpg", Qt::red);
        WritePicture("b.jpg", Qt::green);
        WritePicture("c.jpg", Qt::blue);
        WriteSound("none001.wav");
        EnterGame();
        settings.Adapting().SetFlag(Adapt::Lock, true);
        settings.Adapting().SetNumber(Adapt::LockHoldMs, 1000);
    }

    static void Open(QWidget& window) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    static const LockRing* Ring(QWidget& window) {
        return window.findChild<LockRing*>(QStringLiteral("LockRing"));
    }

    // Esc held until the window closes: the ring fills on the way, and it takes
    // the hold time.
    static void HoldEscape(QWidget& window) {
        QElapsedTimer held;
        held.start();
        QTest::keyPress(&window, Qt::Key_Escape);
        EXPECT_TRUE(
            WaitUntil([&] { return Ring(window)->isVisible() && Ring(window)->Fill() > 0.2; }));
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
        EXPECT_GE(held.elapsed(), 1000);
        QTest::keyRelease(&window, Qt::Key_Escape);
    }
};

TEST_F(LockedWindowTest, TheShowOpensFullScreenAndOnlyAHeldEscClosesIt) {
    TFormBilder window(library, settings);
    StoppedTimer(window);
    CloseMark(window)->setVisible(true);
    Open(window);
    EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));

    // A tapped Esc, and F2, are keys of the game: each advances.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    window.Rules().InputGate = 1;
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_EQ(Shown(window), QStringLiteral("c.jpg"));
    EXPECT_FALSE(settingsWindow.isVisible());

    // The close mark and a close request leave it open.
    QTest::mouseClick(CloseMark(window), Qt::LeftButton);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(platform.sounds.contains(QStringLiteral("none001.wav")));
    EXPECT_FALSE(Ring(window)->isVisible());

    HoldEscape(window);
    EXPECT_EQ(platform.sounds.last(), QStringLiteral("none001.wav"));
    EXPECT_FALSE(Ring(window)->isVisible());
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(LockedWindowTest, EscLetGoEarlyEmptiesTheRingAndCountsAsAKey) {
    TFormBilder window(library, settings);
    StoppedTimer(window);
    Open(window);
    QTest::keyPress(&window, Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([&] { return Ring(window)->Fill() > 0.2; }));
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    QTest::keyRelease(&window, Qt::Key_Escape);
    EXPECT_FALSE(Ring(window)->isVisible());
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    // No hold runs on: the window stays.
    QTest::qWait(1200);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(LockedWindowTest, InThePictureChoiceATappedEscAdvancesAndAHeldOneCloses) {
    TFormBildVal window(library, settings);
    StoppedTimer(window);
    Open(window);
    EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    EXPECT_FALSE(window.close());
    HoldEscape(window);
}

TEST_F(LockedWindowTest, UnlockedEscClosesAtOnce) {
    settings.Adapting().SetFlag(Adapt::Lock, false);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    Open(window);
    EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(Ring(window), nullptr);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(LockedWindowTest, TheMapIsLockedAsTheShowIs) {
    TFormShowAll map(library, settings);
    Open(map);
    EXPECT_TRUE(map.windowState() & Qt::WindowFullScreen);
    QTest::keyClick(&map, Qt::Key_Escape);
    QTest::keyClick(&map, Qt::Key_F2);
    EXPECT_TRUE(map.isVisible());
    EXPECT_FALSE(settingsWindow.isVisible());
    EXPECT_FALSE(map.close());
    HoldEscape(map);
}

class AnpassaTest : public testing::Test {
protected:
    AnpassaTest() : path(folder.PathOf("Pomilo.ini")) {}

    template <typename T>
    T* Control(const char* name) {
        return form.findChild<T*>(QLatin1String(name));
    }

    RecordingPlatform platform;
    TempFolder folder;
    QString path;
    Settings settings;
    TfrmAnpassa form{settings, [this] { SettingsFile::Save(settings, path); }};
};

TEST_F(AnpassaTest, ItsControlsAreTheLiveOptionsAndSpararSavesThem) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Anpassa"));
    auto* lock = Control<QCheckBox>("CheckBoxLock");
    auto* hold = Control<QSpinBox>("LockHoldMs");
    EXPECT_EQ(lock->text(), QStringLiteral("Lås spelet för barnet"));
    EXPECT_FALSE(lock->isChecked());
    EXPECT_EQ(hold->value(), 3000);
    EXPECT_EQ(hold->minimum(), 1000);
    EXPECT_EQ(hold->maximum(), 10000);

    lock->click();
    hold->setValue(4500);
    EXPECT_TRUE(settings.Adapting().Flag(Adapt::Lock));
    EXPECT_EQ(settings.Adapting().Number(Adapt::LockHoldMs), 4500);
    // A change from elsewhere (the settings file) shows in the controls.
    settings.Adapting().SetNumber(Adapt::LockHoldMs, 2000);
    EXPECT_EQ(hold->value(), 2000);

    auto* save = Control<QPushButton>("BitBtn1");
    EXPECT_EQ(save->text(), QStringLiteral("Spara inställningar"));
    save->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[Anpassa]\r\nLock=T\r\nLockHoldMs=2000\r\n"));
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(AnpassaTest, PanelsGoBelowTheLockAndAboveTheButtons) {
    auto* panel = new QGroupBox(QStringLiteral(" Kontakt "));
    panel->setMinimumHeight(120);
    form.AddPanel(panel);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect lock = Control<QGroupBox>("GroupBoxLock")->geometry();
    EXPECT_EQ(panel->parentWidget(), &form);
    EXPECT_GE(panel->y(), lock.bottom());
    EXPECT_LE(panel->geometry().bottom(), Control<QPushButton>("BitBtn1")->y());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(AnpassaMenuTest, TheGamesMenuOpensAnpassaWhoseSaveIsThatOfTheSettings) {
    ProgramWindows windows;
    windows.ShowStart();
    bool acted = false;
    WhenOpen(
        [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (qobject_cast<TfrmAnpassa*>(window) != nullptr && window->isVisible()) {
                    return window;
                }
            }
            return static_cast<QWidget*>(nullptr);
        },
        [&](QWidget& window) {
            window.findChild<QCheckBox*>(QStringLiteral("CheckBoxLock"))->click();
            // The switch options and scanning are panels of the same window.
            window.findChild<QCheckBox*>(QStringLiteral("OnePerPress"))->click();
            window.findChild<QComboBox*>(QStringLiteral("ComboBoxScan"))->setCurrentIndex(2);
            window.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
            window.findChild<QPushButton*>(QStringLiteral("BitBtn5"))->click();
            acted = true;
        });
    windows.formMain->findChild<QAction*>(QStringLiteral("Anpassa1"))->trigger();
    EXPECT_TRUE(acted);
    EXPECT_TRUE(windows.formMain->isEnabled());
    QFile file(windows.iniPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.startsWith("[CAPS]\r\n"));
    EXPECT_TRUE(saved.contains("[Anpassa]\r\nLock=T\r\nLockHoldMs=3000\r\n"));
    EXPECT_TRUE(saved.contains("OnePerPress=T\r\n"));
    EXPECT_TRUE(saved.contains("Scan=2\r\n"));
}

}  // namespace
