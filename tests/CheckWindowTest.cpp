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
#include <QScreen>
#include <QTreeView>

namespace {

QTreeView* Tree(QWidget& window) {
    return window.findChild<QTreeView*>("TreeView1");
}

// Finding `n` of the tree's folder `folder`, in column `column`.
QModelIndex FindingAt(QWidget& window, int folder, int n, int column = 0) {
    const QAbstractItemModel* model = Tree(window)->model();
    return model->index(n, column, model->index(folder, 0));
}

// The tree of the window: each folder, then its findings indented, column by column.
QStringList TreeLines(QWidget& window) {
    const QAbstractItemModel* model = Tree(window)->model();
    QStringList lines;
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex folder = model->index(i, 0);
        lines.append(folder.data().toString() + " | " + folder.siblingAtColumn(1).data().toString());
        for (int j = 0; j < model->rowCount(folder); ++j) {
            lines.append("  " + model->index(j, 0, folder).data().toString());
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
    EXPECT_FALSE(Tree(window)->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Done(); }, 10000));

    EXPECT_EQ(button->text(), QString::fromUtf8("Stäng"));
    EXPECT_FALSE(window.findChild<QProgressBar*>("ProgressBar1")->isVisible());
    EXPECT_TRUE(window.findChild<QLabel*>("Label1")->text().contains(
        "6 mappar och 23 filer i " + library.Root() + ": 5 fel, 8 varningar, 5 upplysningar."));
    const QStringList expected = {
        "Fel | 5 fel, 7 varningar, 3 upplysningar",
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
        "  Upplysning: (mappen)",
        "  Upplysning: ensam.jpg",
        "  Upplysning: tyst.wav",
        "Tom | 0 fel, 1 varning, 0 upplysningar",
        "  Varning: (mappen)",
        QString::fromUtf8("Äpple | 0 fel, 0 varningar, 2 upplysningar"),
        "  Upplysning: (mappen)",
        "  Upplysning: (mappen)",
    };
    EXPECT_EQ(TreeLines(window).join('\n').toStdString(), expected.join('\n').toStdString());
    const QModelIndex damaged = FindingAt(window, 0, 4);
    EXPECT_TRUE(damaged.siblingAtColumn(1).data().toString().startsWith(
        QString::fromUtf8("Bilden går inte att visa.")));
    EXPECT_EQ(damaged.data(Qt::ToolTipRole).toString(), "cannot be decoded: JPEG error #53");
}

TEST(CheckWindowTest, OpensLargeEnoughForItsMessagesWithinTheScreen) {
    const CheckFixture library;
    TfrmKontroll window(library.Root(), nullptr);
    window.show();
    const QSize room = window.screen()->availableSize();
    EXPECT_LE(window.width(), room.width());
    EXPECT_LE(window.height(), room.height());
    // Where the screen has the room: 900 x 640; else nearly all of it.
    EXPECT_GE(window.width(), std::min(900, room.width() - 20));
    EXPECT_GE(window.height(), std::min(640, room.height() - 50));
}

// Whether the text of `index` fits its cell wrapped at words, with no "…".
bool FitsWrapped(QTreeView& tree, const QModelIndex& index) {
    const QRect cell = tree.visualRect(index);
    const QRect needed = tree.fontMetrics().boundingRect(
        QRect(0, 0, cell.width() - 8, 10000), Qt::TextWordWrap, index.data().toString());
    return cell.height() >= needed.height();
}

TEST(CheckWindowTest, TheExplanationWrapsInTheTreeAndBelowIt) {
    const CheckFixture library;
    TfrmKontroll window(library.Root(), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Done(); }, 10000));
    QTreeView& tree = *Tree(window);
    // "Fel" has no stop sound: a long explanation.
    const QModelIndex explanation = FindingAt(window, 0, 12, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FitsWrapped(tree, explanation); }))
        << tree.visualRect(explanation).height();
    EXPECT_GT(tree.visualRect(explanation).height(), 2 * tree.fontMetrics().height());

    // Narrower, the rows grow to keep the whole text.
    const int wide = tree.visualRect(explanation).height();
    window.resize(560, window.height());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return tree.visualRect(explanation).height() > wide && FitsWrapped(tree, explanation);
    })) << tree.visualRect(explanation).height();

    tree.setCurrentIndex(explanation.siblingAtColumn(0));
    auto* label = window.findChild<QLabel*>("Label2");
    EXPECT_EQ(label->text(), explanation.data().toString());
    EXPECT_TRUE(label->wordWrap());
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
}

// The tree shows what the check kept, not a copy for each finding: the findings of
// a kind share one explanation.
TEST(CheckWindowTest, FindingsOfAKindShareTheirExplanation) {
    const CheckFixture library;
    TfrmKontroll window(library.Root(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Done(); }, 10000));
    // "cirkel.jpg" and "upp", then "Fel" and "Äpple" without a stop sound.
    const QString circle = FindingAt(window, 0, 1, 1).data().toString();
    const QString up = FindingAt(window, 0, 11, 1).data().toString();
    ASSERT_EQ(circle, up);
    EXPECT_EQ(circle.constData(), up.constData());
    const QString fel = FindingAt(window, 0, 12, 1).data().toString();
    const QString apple = FindingAt(window, 2, 1, 1).data().toString();
    ASSERT_EQ(fel, apple);
    EXPECT_EQ(fel.constData(), apple.constData());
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
                  "1 mapp och 3 filer i " + library.PathOf("Bra") +
                      QString::fromUtf8(
                          ": 0 fel, 0 varningar, 0 upplysningar. Spelen är redo att spelas."));
        EXPECT_EQ(Tree(window)->model()->rowCount(), 0);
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
