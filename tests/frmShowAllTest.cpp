#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "app/frmMainl.h"
#include "library/GameLibrary.h"
#include "library/PlayEvents.h"
#include "overview/WalkProgress.h"
#include "overview/frmShowAll.h"
#include "platform/FileSystem.h"
#include "platform/ImageView.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

QByteArray Jpeg(QColor colour) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

class ShowAllTest : public testing::Test {
protected:
    ShowAllTest() : library(settings, preview) {
        library.OpenPlayWindow = [this](int mode) {
            played.append(QStringLiteral("%1 %2").arg(mode).arg(FileSystem::GetCurrentDir()));
        };
    }

    void SetUp() override {
        root = QFileInfo(temp.Path()).canonicalFilePath();
        ASSERT_TRUE(FileSystem::SetCurrentDir(root));
    }

    // Game folders "Spel01" on, each with one picture.
    void MakeGames(int count) {
        for (int n = 1; n <= count; ++n) {
            temp.Write(QStringLiteral("Spel%1/p.jpg").arg(n, 2, 10, QLatin1Char('0')),
                       Jpeg(Qt::green));
        }
    }

    template <typename T>
    static T* Control(TFormShowAll& map, const char* name) {
        return map.findChild<T*>(QLatin1String(name));
    }

    RecordingPlatform platform;
    TempFolder temp;
    QString root;
    Settings settings;
    ImageView preview;
    GameLibrary library;
    QStringList played;
};

TEST_F(ShowAllTest, ShowsTheFirstPageWithItsCaptionsAndTheStartFolderInTheTitle) {
    MakeGames(10);
    TFormShowAll map(library, settings);
    map.show();

    EXPECT_EQ(map.windowTitle(), "Show all (" + root + ")");
    EXPECT_EQ(map.RootDir(), root);
    auto* label = Control<QLabel>(map, "Label9");
    EXPECT_EQ(label->text(), "Spel09");
    EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(Qt::red));
    EXPECT_TRUE(label->font().bold());
    const ImageView::Decoded& tile = Control<ImageView>(map, "Image9")->Picture();
    EXPECT_EQ(tile.path, temp.PathOf("Spel09/p.jpg"));
    // Decoded at the tile's size in the screen's pixels, not enlarged from points.
    EXPECT_EQ(tile.image.size(), QSize(150, 150) * map.devicePixelRatioF());
    EXPECT_EQ(tile.image.devicePixelRatio(), map.devicePixelRatioF());
    EXPECT_TRUE(Control<QPushButton>(map, "BitBtn1")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(map, "BitBtn2")->isEnabled());
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(ShowAllTest, ControlsMoveByTheirAnchors) {
    TFormShowAll map(library, settings);
    map.show();
    const struct {
        int width, height;
        int middleColumn, middleRow, middleLabelRow, buttonsTop;
    } cases[] = {
        {1016, 734, 409, 284, 419, 319},
        // Halves round away from zero: 694.5, 490.5 and 580.5.
        {1458, 1002, 620, 416, 575, 453},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        map.resize(c.width, c.height);
        QApplication::processEvents();
        ASSERT_EQ(map.size(), QSize(c.width, c.height));
        const int columns[] = {127, c.middleColumn, c.width - 314};
        const int rows[] = {40, c.middleRow, c.height - 206};
        const int labelColumns[] = {128, c.middleColumn + 4, c.width - 308};
        const int labelRows[] = {176, c.middleLabelRow, c.height - 72};
        for (int n = 1; n <= 9; ++n) {
            const int column = (n - 1) / 3;
            const int row = (n - 1) % 3;
            EXPECT_EQ(Control<ImageView>(map, QStringLiteral("Image%1").arg(n).toLatin1())->pos(),
                      QPoint(columns[column], rows[row]))
                << n;
            EXPECT_EQ(Control<QLabel>(map, QStringLiteral("Label%1").arg(n).toLatin1())->pos(),
                      QPoint(labelColumns[column], labelRows[row]))
                << n;
        }
        EXPECT_EQ(Control<QPushButton>(map, "BitBtn1")->pos(), QPoint(c.width - 108, c.buttonsTop));
        EXPECT_EQ(Control<QPushButton>(map, "BitBtn2")->pos(), QPoint(26, c.buttonsTop));
    }
}

TEST_F(ShowAllTest, TileClickStartsItsGameInTheStartWindowsMode) {
    MakeGames(10);
    TFormShowAll map(library, settings);
    map.show();
    for (int mode : {0, 1}) {
        library.PlayMode = mode;
        QTest::mouseClick(Control<ImageView>(map, "Image5"), Qt::LeftButton);
    }
    const QString game = root + "/Spel05";
    EXPECT_EQ(played, QStringList({"0 " + game, "1 " + game}));
    EXPECT_EQ(library.CurrentDir, game);
    EXPECT_EQ(library.lboxFiles.Items(), QStringList({"p.jpg"}));

    // A caption lies over its picture and takes the click itself.
    QTest::mouseClick(Control<QLabel>(map, "Label4"), Qt::LeftButton);
    EXPECT_EQ(played.size(), 2);
    EXPECT_EQ(Control<QLabel>(map, "Label1")->text(), "Spel01");
}

TEST_F(ShowAllTest, TheMapIsASessionOfItsOwnThatTellsItsTileClicksAndKeys) {
    MakeGames(2);
    std::vector<PlayEvents::Event> told;
    std::vector<PlayEvents::Mode> begun;
    QStringList ended;
    QObject::connect(&library.Events, &PlayEvents::SessionBegun,
                     [&](int, const PlayEvents::Session& s) { begun.push_back(s.mode); });
    QObject::connect(&library.Events, &PlayEvents::Happened,
                     [&](int, const PlayEvents::Event& e) { told.push_back(e); });
    QObject::connect(&library.Events, &PlayEvents::SessionEnded,
                     [&](int, qint64, const QString& how) { ended << how; });
    TFormShowAll map(library, settings);
    map.show();
    QTest::mouseClick(Control<ImageView>(map, "Image2"), Qt::LeftButton);
    QTest::keyClick(&map, Qt::Key_A);
    QTest::keyClick(&map, Qt::Key_Escape);
    ASSERT_EQ(begun, std::vector{PlayEvents::Mode::Karta});
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].kind, PlayEvents::Kind::Click);
    EXPECT_EQ(told[0].action, PlayEvents::Action::Game);
    EXPECT_EQ(told[1].reason, PlayEvents::Reason::Key);
    EXPECT_EQ(ended, QStringList{QStringLiteral("esc")});
}

TEST_F(ShowAllTest, EscFromEitherButtonClosesAndHandsTheStartFolderBack) {
    MakeGames(10);
    temp.Write("hem.jpg", Jpeg(Qt::blue));
    for (const char* button : {"BitBtn1", "BitBtn2"}) {
        SCOPED_TRACE(button);
        TFormShowAll map(library, settings);
        map.show();
        QTest::mouseClick(Control<ImageView>(map, "Image3"), Qt::LeftButton);
        ASSERT_EQ(FileSystem::GetCurrentDir(), root + "/Spel03");
        if (QLatin1String(button) == QLatin1String("BitBtn2")) {
            QTest::mouseClick(Control<QPushButton>(map, "BitBtn1"), Qt::LeftButton);
        }
        auto* focused = Control<QPushButton>(map, button);
        ASSERT_TRUE(focused->isEnabled());
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);

        EXPECT_FALSE(map.isVisible());
        EXPECT_EQ(library.CurrentDir, root);
        EXPECT_EQ(FileSystem::GetCurrentDir(), root);
        EXPECT_EQ(library.lboxFiles.Items(), QStringList({"hem.jpg"}));
        EXPECT_TRUE(library.ListBoxDir.Items().contains("Spel10"));
    }
}

// Enter or Space clicks the button that has the focus.
TEST_F(ShowAllTest, EnterOrSpaceClicksTheFocusedButton) {
    MakeGames(10);
    TFormShowAll map(library, settings);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&map));
    auto* next = Control<QPushButton>(map, "BitBtn1");
    auto* start = Control<QPushButton>(map, "BitBtn2");
    ASSERT_EQ(QApplication::focusWidget(), next);
    const struct {
        QPushButton* button;
        Qt::Key key;
        const char* firstTile;
    } presses[] = {{next, Qt::Key_Return, "Spel10"},
                   {start, Qt::Key_Enter, "Spel01"},
                   {next, Qt::Key_Space, "Spel10"},
                   {start, Qt::Key_Space, "Spel01"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.button->text().toStdString() + " " + press.firstTile);
        ASSERT_TRUE(press.button->isEnabled());
        press.button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(press.button, press.key);
        EXPECT_EQ(Control<QLabel>(map, "Label1")->text(), press.firstTile);
    }
}

TEST_F(ShowAllTest, F2ShowsTheSettingsBesideTheMap) {
    TfrmInstallningar settingsWindow(settings, temp.PathOf("Pomilo.ini"));
    frmInstallningar = &settingsWindow;
    TFormShowAll map(library, settings);
    map.show();
    QTest::keyClick(&map, Qt::Key_F2);
    EXPECT_TRUE(settingsWindow.isVisible());
    EXPECT_TRUE(map.isVisible());
    frmInstallningar = nullptr;
}

TEST_F(ShowAllTest, PointerIsHiddenExceptOverTheButtons) {
    settings.SetChecked(Setting::CheckBoxCursor, true);
    TFormShowAll map(library, settings);
    map.show();
    EXPECT_EQ(map.cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(Control<ImageView>(map, "Image1")->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(Control<QLabel>(map, "Label1")->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(Control<QPushButton>(map, "BitBtn1")->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Control<QPushButton>(map, "BitBtn2")->cursor().shape(), Qt::ArrowCursor);
}

// A walk that takes longer than half a second tells how far it has come.
TEST_F(ShowAllTest, LongWalkShowsItsProgress) {
    for (int n = 0; n < 40; ++n) {
        temp.MakeDir(QStringLiteral("Spel%1/inne").arg(n));
    }
    QTimer::singleShot(0, [] { QThread::msleep(600); });
    QStringList seen;
    QStringList texts;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&seen, &texts] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<WalkProgress*>(window) != nullptr && window->isVisible()) {
                seen.append(window->windowTitle());
                for (const QLabel* label : window->findChildren<QLabel*>()) {
                    texts.append(label->text());
                }
            }
        }
    });
    probe.start(1);
    TFormShowAll map(library, settings);
    probe.stop();

    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), "Letar efter spel...");
    // It tells the folder that the walk has come to and how many it has found.
    EXPECT_FALSE(texts.contains("Letar efter spel..."));
    const QRegularExpression folder("^" + QRegularExpression::escape(root) + "/Spel\\d+");
    EXPECT_FALSE(texts.filter(folder).isEmpty()) << texts.join(", ").toStdString();
    EXPECT_FALSE(texts.filter(QRegularExpression("^\\d+ mappar hittade$")).isEmpty());
    EXPECT_EQ(map.Pages().ListBoxDir.Count(), 80);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<WalkProgress*>(window), nullptr);
    }
}

// The start window opens the map with its button and, when the setting asks for
// it, when it is first shown; it takes no input while the map walks the folders.
TEST_F(ShowAllTest, StartWindowOpensTheMap) {
    MakeGames(2);
    for (bool atStart : {false, true}) {
        SCOPED_TRACE(atStart);
        settings.SetChecked(Setting::CheckBoxStart, atStart);
        TFormMain start(settings);
        start.show();
        bool enabledDuringWalk = true;
        QTimer::singleShot(0, [&] { enabledDuringWalk = start.isEnabled(); });
        QString opened;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&opened] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (qobject_cast<TFormShowAll*>(window) != nullptr && window->isVisible()) {
                    opened = window->windowTitle();
                    window->close();
                }
            }
        });
        closer.start(10);
        if (atStart) {
            start.FormShow();
        } else {
            for (QPushButton* button : start.findChildren<QPushButton*>()) {
                if (button->text() == "- Karta över alla -") {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
        }
        closer.stop();

        EXPECT_EQ(opened, "Show all (" + root + ")");
        EXPECT_FALSE(enabledDuringWalk);
        EXPECT_TRUE(start.isEnabled());
        EXPECT_EQ(start.Library().CurrentDir, root);
        EXPECT_EQ(start.Library().FolderLine(), root);
    }
}

}  // namespace
