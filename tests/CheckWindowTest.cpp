#include "CheckFixture.h"
#include "ProgramWindows.h"
#include "check/frmKontroll.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The tree of the window: each folder, then its findings indented, column by column.
QStringList TreeLines(QWidget& window) {
    auto* tree = window.findChild<QTreeWidget*>("TreeView1");
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* folder = tree->topLevelItem(i);
        lines.append(folder->text(0) + " | " + folder->text(1));
        for (int j = 0; j < folder->childCount(); ++j) {
            lines.append("  " + folder->child(j)->text(0));
        }
    }
    return lines;
}

TEST(CheckWindowTest, RunsWithAProgressBarAndAvbrytThenShowsTheFoldersWorstFirst) {
    const CheckFixture library;
    TfrmKontroll window(library.Root(), nullptr);
    window.show();
    auto* button = window.findChild<QPushButton*>("BitBtn1");
    EXPECT_EQ(button->text(), "Avbryt");
    EXPECT_TRUE(window.findChild<QProgressBar*>("ProgressBar1")->isVisible());
    EXPECT_FALSE(window.findChild<QTreeWidget*>("TreeView1")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Done(); }, 10000));

    EXPECT_EQ(button->text(), QString::fromUtf8("Stäng"));
    EXPECT_FALSE(window.findChild<QProgressBar*>("ProgressBar1")->isVisible());
    EXPECT_TRUE(window.findChild<QLabel*>("Label1")->text().contains(
        "6 mappar och 22 filer i " + library.Root() + ": 5 fel, 8 varningar, 3 upplysningar."));
    const QStringList expected = {
        "Fel | 5 fel, 7 varningar, 2 upplysningar",
        "  Fel: borta.jpg",
        "  Fel: cirkel.jpg",
        "  Fel: ljud.wav",
        "  Fel: ror.jpg",
        "  Fel: trasig.jpg",
        "  Varning: Hund.jpg",
        "  Varning: atta.wav",
        "  Varning: bild.png",
        "  Varning: lang.wav",
        "  Varning: musik.mp3",
        "  Varning: stor.jpg",
        "  Varning: upp",
        "  Upplysning: ensam.jpg",
        "  Upplysning: tyst.wav",
        "Tom | 0 fel, 1 varning, 0 upplysningar",
        "  Varning: (mappen)",
        QString::fromUtf8("Äpple | 0 fel, 0 varningar, 1 upplysning"),
        "  Upplysning: (mappen)",
    };
    EXPECT_EQ(TreeLines(window).join('\n').toStdString(), expected.join('\n').toStdString());
    QTreeWidgetItem* damaged =
        window.findChild<QTreeWidget*>("TreeView1")->topLevelItem(0)->child(4);
    EXPECT_TRUE(damaged->text(1).startsWith(QString::fromUtf8("Bilden går inte att visa.")));
    EXPECT_EQ(damaged->toolTip(0), "cannot be decoded: JPEG error #53");
}

class CheckWindowFromMenuTest : public testing::Test {
protected:
    void SetUp() override { windows.ShowStart(); }

    // Opens the check of `folder` through the games menu and runs `act` on it once
    // it is open.
    void OpenCheck(const QString& folder, const std::function<void(QWidget&)>& act) {
        windows.formMain->Library().CurrentDir = folder;
        bool acted = false;
        WhenOpen([] { return FormKontroll; },
                 [&](QWidget& window) {
                     EXPECT_TRUE(QTest::qWaitFor(
                         [&window] { return QApplication::activeWindow() == &window; }));
                     act(window);
                     acted = true;
                     if (window.isVisible()) {
                         ADD_FAILURE() << "the window stayed open";
                         window.close();
                     }
                 });
        windows.formMain->findChild<QAction*>("KontrolleraSpel1")->trigger();
        EXPECT_TRUE(acted);
        EXPECT_EQ(FormKontroll, nullptr);
        EXPECT_TRUE(windows.formMain->isEnabled());
    }

    ProgramWindows windows;
};

TEST_F(CheckWindowFromMenuTest, ChecksTheShownFolderAndClosesWithEnterOnStang) {
    const CheckFixture library;
    OpenCheck(library.PathOf("Bra"), [&library](QWidget& window) {
        ASSERT_TRUE(QTest::qWaitFor([] { return FormKontroll->Done(); }, 10000));
        EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(),
                  "1 mapp och 2 filer i " + library.PathOf("Bra") +
                      QString::fromUtf8(
                          ": 0 fel, 0 varningar, 0 upplysningar. Spelen är redo att spelas."));
        EXPECT_EQ(window.findChild<QTreeWidget*>("TreeView1")->topLevelItemCount(), 0);
        EXPECT_EQ(QApplication::focusWidget(), window.findChild<QPushButton*>("BitBtn1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
}

TEST_F(CheckWindowFromMenuTest, EscStopsACheckThatRuns) {
    TempFolder large;
    for (int n = 0; n < 300; ++n) {
        large.Write(QStringLiteral("Spel%1/bild.jpg").arg(n), CheckFixture::Jpeg(10, 10));
    }
    OpenCheck(large.Path(),
              [](QWidget&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
}

TEST_F(CheckWindowFromMenuTest, AFolderThatCannotBeCheckedSaysSo) {
    OpenCheck(windows.folder.PathOf("saknas"), [](QWidget& window) {
        ASSERT_TRUE(QTest::qWaitFor([] { return FormKontroll->Done(); }, 10000));
        EXPECT_TRUE(
            window.findChild<QLabel*>("Label1")->text().contains("gick inte att kontrollera"));
        QTest::mouseClick(window.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    });
}

}  // namespace
