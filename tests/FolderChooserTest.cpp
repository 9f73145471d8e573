/*
 * Drives the folder chooser as a user would, by typing, clicking and pressing keys in its real
 * windows. FolderChooser::Select blocks while its window is open, so each test first queues its
 * actions on timers and then makes the call; the timers fire inside the window's event loop. The
 * results are the return value, the `directory` argument and what is on disk afterwards. Each test
 * starts with the current folder set to its own temporary folder, against which relative names are
 * resolved.
 */
#include "TempFolder.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/FolderChooser.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace {

// Acts on the modal window of kind T once it is the active one. It is looked for
// every 10 ms, for at most 5 s, so a window that never comes fails the test.
template <typename T>
void WhenModal(std::function<void(T*)> act, int triesLeft = 500) {
    // Returns at once, and the timer fires later from an event loop. `act` is therefore captured
    // by value, as the caller's copy may be gone by then.
    QTimer::singleShot(10, [act, triesLeft] {
        // A modal window of another type gives null and counts as not there yet. This lets an
        // action for the question box be queued while the chooser is still in front.
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(window);
        } else if (triesLeft > 0) {
            WhenModal<T>(act, triesLeft - 1);
        } else {
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " came";
        }
    });
}

QString Field(FolderChooser* chooser) {
    return chooser->findChild<QLineEdit*>()->text();
}

void Press(FolderChooser* chooser, QDialogButtonBox::StandardButton which) {
    chooser->findChild<QDialogButtonBox*>()->button(which)->click();
}

// Types `text` into the chooser's field and presses Ok.
void TypeAndOk(const QString& text) {
    // Must be called before Select, which does not return until the window is dealt with. The text
    // is copied into the action because it is used only later.
    WhenModal<FolderChooser>([text](FolderChooser* chooser) {
        chooser->findChild<QLineEdit*>()->setText(text);
        Press(chooser, QDialogButtonBox::Ok);
    });
}

// Answers the question box; `question` receives its title and text.
void Answer(QMessageBox::StandardButton button, QString* question = nullptr) {
    // `question` is written when the box appears, so the string it points to has to live until
    // Select returns.
    WhenModal<QMessageBox>([button, question](QMessageBox* box) {
        if (question != nullptr) {
            *question = box->windowTitle() + "|" + box->text();
        }
        box->button(button)->click();
    });
}

class FolderChooserTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FileSystem::SetCurrentDir(folder.Path())); }
    // Select hands back paths with the platform's separators, so expected values are converted the
    // same way.
    QString Native(const QString& relative) const {
        return QDir::toNativeSeparators(folder.PathOf(relative));
    }
    TempFolder folder;
};

}  // namespace

TEST_F(FolderChooserTest, OkAsksFirstForAFolderThatDoesNotExist) {
    folder.MakeDir("Games");
    folder.Write("file.txt");
    struct Case {
        QString typed;
        FolderChooser::OkStep step;
    };
    // The decision needs no window. Case, doubled separators and a trailing one do not hide an
    // existing folder, while a file's path and an empty text both lead to the question.
    const Case cases[] = {
        {folder.PathOf("Games"), FolderChooser::OkStep::Accept},
        {folder.PathOf("GAMES"), FolderChooser::OkStep::Accept},
        {"games", FolderChooser::OkStep::Accept},
        {folder.Path() + "//Games/", FolderChooser::OkStep::Accept},
        {folder.PathOf("Games/new"), FolderChooser::OkStep::AskToCreate},
        {folder.PathOf("file.txt"), FolderChooser::OkStep::AskToCreate},
        {"", FolderChooser::OkStep::AskToCreate},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderChooser::StepForOk(c.typed), c.step) << c.typed.toStdString();
    }
}

TEST_F(FolderChooserTest, CancelKeepsTheFolder) {
    folder.MakeDir("Music");
    QString directory = Native("Music");
    QString seen;
    WhenModal<FolderChooser>([&seen](FolderChooser* chooser) {
        seen = chooser->windowTitle() + "|" + Field(chooser);
        // The changed text shows that Cancel drops what was typed and leaves `directory` alone.
        chooser->findChild<QLineEdit*>()->setText("elsewhere");
        Press(chooser, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(FolderChooser::Select(nullptr, directory));
    EXPECT_EQ(seen, "Select Directory|" + Native("Music"));
    EXPECT_EQ(directory, Native("Music"));
}

TEST_F(FolderChooserTest, OkChoosesAnExistingFolderAsItIsSpelled) {
    folder.MakeDir("Music");
    QString directory;  // empty: opens at the current folder
    QString seen;
    WhenModal<FolderChooser>([&seen](FolderChooser* chooser) {
        seen = Field(chooser);
        Press(chooser, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(FolderChooser::Select(nullptr, directory));
    EXPECT_EQ(seen, FileSystem::GetCurrentDir());
    EXPECT_EQ(directory, FileSystem::GetCurrentDir());

    TypeAndOk("music");  // relative to the current folder, without regard to case
    // `directory` comes back as a full path with the spelling on disk, though "music" was typed.
    EXPECT_TRUE(FolderChooser::Select(nullptr, directory));
    EXPECT_EQ(directory, Native("Music"));
}

TEST_F(FolderChooserTest, ConfirmedFolderIsCreatedWithItsParents) {
    QString directory = folder.Path();
    QString question;
    // Both actions are queued up front. The answer keeps polling while the chooser is in front and
    // acts once Ok has brought up the question.
    TypeAndOk(folder.PathOf("new/deeper/still"));
    Answer(QMessageBox::Yes, &question);
    EXPECT_TRUE(FolderChooser::Select(nullptr, directory));
    EXPECT_EQ(question, "Confirm|The specified directory does not exist. Create it?");
    EXPECT_EQ(directory, Native("new/deeper/still"));
    EXPECT_TRUE(QFileInfo(folder.PathOf("new/deeper/still")).isDir());
}

TEST_F(FolderChooserTest, DeclinedFolderKeepsTheChooserOpen) {
    QString directory = folder.Path();
    TypeAndOk(folder.PathOf("new"));
    WhenModal<QMessageBox>([](QMessageBox* box) {
        // Still open after No: the test then cancels it.
        WhenModal<FolderChooser>(
            [](FolderChooser* chooser) { Press(chooser, QDialogButtonBox::Cancel); });
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(FolderChooser::Select(nullptr, directory));
    EXPECT_EQ(directory, folder.Path());
    EXPECT_FALSE(QFileInfo::exists(folder.PathOf("new")));
}

TEST_F(FolderChooserTest, FolderThatCannotBeCreatedIsStillChosen) {
    folder.Write("file.txt");
    QString directory = folder.Path();
    // No folder can be made below a file, so creation is bound to fail after the Yes.
    TypeAndOk(folder.PathOf("file.txt/sub"));
    Answer(QMessageBox::Yes);
    // A failed creation is not reported by Select: it returns true with the typed path, and the
    // caller has to cope with a folder that is absent.
    EXPECT_TRUE(FolderChooser::Select(nullptr, directory));
    EXPECT_EQ(directory, Native("file.txt/sub"));
    EXPECT_FALSE(QFileInfo::exists(folder.PathOf("file.txt/sub")));
}

TEST_F(FolderChooserTest, EmptyNameConfirmedForCreationFails) {
    QString directory = folder.Path();
    TypeAndOk("");
    Answer(QMessageBox::Yes);
    // Unlike a named folder that cannot be made, an empty name ends in an exception, and
    // `directory` keeps its old value.
    try {
        FolderChooser::Select(nullptr, directory);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Message().toStdString(), "Unable to create directory");
    }
    EXPECT_EQ(directory, folder.Path());
}

// The tree reads its folders after it opens; the chosen folder comes into sight
// once the folders above it are read.
TEST_F(FolderChooserTest, OpensWithTheChosenFolderInSight) {
    for (int n = 0; n < 60; ++n) {
        // Padded to two digits, A00 to A59. All of them sort before "Games", which puts the chosen
        // folder far down the tree, out of sight unless the tree scrolls to it.
        folder.MakeDir(QStringLiteral("A%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    QString directory = folder.MakeDir("Games");
    // Stays false if the chooser never comes, so the last check fails in that case too.
    bool inSight = false;
    WhenModal<FolderChooser>([&](FolderChooser* chooser) {
        auto* tree = chooser->findChild<QTreeView*>();
        const auto* model = qobject_cast<const QFileSystemModel*>(tree->model());
        EXPECT_EQ(tree->currentIndex(), model->index(directory));
        // Every folder beside it read, and the tree laid out.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return model->rowCount(model->index(folder.Path())) == 61; }, 5000));
        QTest::qWait(100);
        // Measured before Cancel, while the tree is still shown. The whole row has to lie within
        // the visible area.
        inSight = tree->viewport()->rect().contains(tree->visualRect(model->index(directory)));
        Press(chooser, QDialogButtonBox::Cancel);
    });
    FolderChooser::Select(nullptr, directory);
    EXPECT_TRUE(inSight);
}

TEST_F(FolderChooserTest, EnterOrSpacePressesTheFocusedButton) {
    // Return on Cancel is the telling case: in a dialog that key may go to the default button, but
    // here the focused one has to win.
    const struct {
        QDialogButtonBox::StandardButton button;
        Qt::Key key;
        bool chosen;
    } cases[] = {{QDialogButtonBox::Ok, Qt::Key_Return, true},
                 {QDialogButtonBox::Ok, Qt::Key_Space, true},
                 {QDialogButtonBox::Cancel, Qt::Key_Return, false},
                 {QDialogButtonBox::Cancel, Qt::Key_Space, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // An existing folder, so Ok is accepted without the question box.
        QString directory = folder.Path();
        // Capturing `c` by reference works because Select runs the action before this turn of the
        // loop ends.
        WhenModal<FolderChooser>([&c](FolderChooser* chooser) {
            QPushButton* button = chooser->findChild<QDialogButtonBox*>()->button(c.button);
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, c.key);
        });
        EXPECT_EQ(FolderChooser::Select(nullptr, directory), c.chosen);
    }
}
