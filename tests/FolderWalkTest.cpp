#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "library/FolderWalk.h"
#include "platform/CursorList.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>
#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const char* const kWarning = "Error occurred by trying to change directory";

class FolderWalkTest : public testing::Test {
protected:
    // Walks `folder` below the temporary folder ("" for the folder itself).
    QStringList Walk(const QString& folder = QString()) {
        CursorList list(true);
        FolderWalk::ListDir(Full(folder), list);
        return list.Items();
    }

    QString Full(const QString& relative) const {
        return relative.isEmpty() ? temp.Path() : temp.PathOf(relative);
    }

    RecordingPlatform platform;
    TempFolder temp;
};

TEST_F(FolderWalkTest, ListsNestedFoldersByFullPathAndEndsInTheParent) {
    temp.MakeDir("Spel/a/b/c");
    temp.Write("Spel/a/notes.txt");
    temp.Write("Spel/top.jpg");

    EXPECT_EQ(Walk("Spel"), QStringList({Full("Spel/a"), Full("Spel/a/b"), Full("Spel/a/b/c")}));
    EXPECT_TRUE(platform.warnings.isEmpty());
    EXPECT_EQ(FileSystem::GetCurrentDir(), QFileInfo(temp.Path()).canonicalFilePath());
    // Events run after every entry of every listing, "." and ".." and files included:
    // Spel has 4 entries, a has 4, b has 3 and c has 2.
    EXPECT_EQ(platform.processMessagesCalls, 13);
}

TEST_F(FolderWalkTest, SortsWithoutRegardToCase) {
    for (const char* name : {"Beta", "cesar", "alfa", "Delta"}) {
        temp.MakeDir(QStringLiteral("Spel/%1").arg(name));
    }
    EXPECT_EQ(Walk("Spel"), QStringList({Full("Spel/alfa"), Full("Spel/Beta"), Full("Spel/cesar"),
                                         Full("Spel/Delta")}));
}

TEST_F(FolderWalkTest, StartFolderWithoutSubFoldersListsNothing) {
    temp.Write("Spel/only.jpg");
    EXPECT_TRUE(Walk("Spel").isEmpty());
    EXPECT_TRUE(platform.warnings.isEmpty());
    EXPECT_EQ(FileSystem::GetCurrentDir(), QFileInfo(temp.Path()).canonicalFilePath());
}

#ifndef Q_OS_WIN

TEST_F(FolderWalkTest, OnlyPlainFoldersAreListedAndEntered) {
    temp.MakeDir("Spel/.dold/inne");
    temp.MakeDir("Spel/x.jpg");
    temp.MakeDir("Spel/djur/katt");
    // A link to a folder, and a link back up that would make the walk endless.
    QFile::link(Full("Spel/djur"), Full("Spel/genväg"));
    QFile::link(Full("Spel"), Full("Spel/djur/katt/slinga"));

    EXPECT_EQ(Walk("Spel"),
              QStringList({Full("Spel/djur"), Full("Spel/djur/katt"), Full("Spel/x.jpg")}));
    EXPECT_TRUE(platform.warnings.isEmpty());
}

// A folder whose full path is longer than the system takes cannot be entered, for
// any user: the walk lists it, warns once and goes on with its siblings.
TEST_F(FolderWalkTest, FolderThatCannotBeEnteredIsListedWithOneWarning) {
    QString deep = temp.Path();
    while (deep.size() < 3900) {
        const QString name(std::min<qsizetype>(200, 3950 - deep.size() - 1), QLatin1Char('d'));
        deep += QLatin1Char('/') + name;
    }
    ASSERT_TRUE(QDir().mkpath(deep + "/ok/inne"));
    const QString tooLong(200, QLatin1Char('l'));
    ASSERT_TRUE(QDir::setCurrent(deep));
    ASSERT_EQ(mkdir(QFile::encodeName(tooLong).constData(), 0755), 0);
    ASSERT_EQ(mkdir(QFile::encodeName(tooLong + "/under").constData(), 0755), 0);

    CursorList list(true);
    FolderWalk::ListDir(temp.Path(), list);

    EXPECT_EQ(platform.warnings, QStringList({kWarning}));
    EXPECT_TRUE(list.Items().contains(deep + "/" + tooLong));
    EXPECT_FALSE(list.Items().contains(deep + "/" + tooLong + "/under"));
    EXPECT_TRUE(list.Items().contains(deep + "/ok/inne"));
    EXPECT_TRUE(list.Items().contains(deep));

    // The temporary folder cannot remove what is too deep for a full path.
    ASSERT_TRUE(QDir::setCurrent(deep));
    rmdir(QFile::encodeName(tooLong + "/under").constData());
    rmdir(QFile::encodeName(tooLong).constData());
}

TEST_F(FolderWalkTest, FolderWithoutAccessIsListedWithOneWarning) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root enters every folder";
    }
    temp.MakeDir("Spel/låst/inne");
    temp.MakeDir("Spel/öppen/inne");
    ASSERT_EQ(chmod(QFile::encodeName(Full("Spel/låst")).constData(), 0), 0);
    const QStringList listed = Walk("Spel");
    chmod(QFile::encodeName(Full("Spel/låst")).constData(), 0755);

    EXPECT_EQ(listed,
              QStringList({Full("Spel/låst"), Full("Spel/öppen"), Full("Spel/öppen/inne")}));
    EXPECT_EQ(platform.warnings, QStringList({kWarning}));
}

TEST_F(FolderWalkTest, StartFolderThatCannotBeEnteredKeepsTheCurrentFolder) {
    const QString before = FileSystem::GetCurrentDir();
    EXPECT_TRUE(Walk("saknas").isEmpty());
    EXPECT_EQ(platform.warnings, QStringList({kWarning}));
    EXPECT_EQ(FileSystem::GetCurrentDir(), before);
}

// The start folder goes away while the walk lets events run: the step back to its
// parent fails with the system's message.
TEST_F(FolderWalkTest, StepBackThatFailsThrows) {
    temp.Write("Spel/a.jpg");
    QTimer::singleShot(0, [this] { QDir(Full("Spel")).removeRecursively(); });
    CursorList list(true);
    try {
        FolderWalk::ListDir(Full("Spel"), list);
        ADD_FAILURE() << "the walk ended without a failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Message(), "File not found");
    }
}

// Walking the root itself: run in a child process shut into a folder of its own.
TEST_F(FolderWalkTest, RootEntriesHaveOneSeparator) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can shut a process into a folder";
    }
    temp.MakeDir("Spel/Djur");
    EXPECT_EXIT(
        {
            CursorList list(true);
            list.Add(QStringLiteral("warm up the collation"));
            list.Clear();
            if (chroot(QFile::encodeName(temp.Path()).constData()) != 0 || chdir("/") != 0) {
                _exit(2);
            }
            FolderWalk::ListDir(QStringLiteral("/"), list);
            const bool right = list.Items() == QStringList({"/Spel", "/Spel/Djur"}) &&
                               platform.warnings.isEmpty() && FileSystem::GetCurrentDir() == "/";
            _exit(right ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

#endif

TEST(LastPosTest, FindsWhereTheLastOccurrenceBegins) {
    const struct {
        const char* part;
        const char* text;
        int position;
    } cases[] = {
        {"/", "/Spel/Djur", 6}, {"\\", "C:\\Spel\\Djur", 8},
        {"/", "Djur", 0},       {"ab", "xxabyyab", 7},
        {"", "abc", 0},         {"aa", "aaa", 2},
        {"abc", "ab", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderWalk::LastPos(c.part, c.text), c.position) << c.part << " in " << c.text;
    }
}

}  // namespace

#ifndef Q_OS_WIN

TEST_F(FolderWalkTest, WalksFoldersWhoseNamesAreNotUtf8) {
    temp.MakeDir("Spel");
    const QByteArray spel = QFile::encodeName(Full("Spel"));
    ASSERT_EQ(mkdir(spel + "/F\xe4rger", 0755), 0);
    ASSERT_EQ(mkdir(spel + "/F\xe4rger/R\xf6"
                           "d",
                    0755),
              0);
    temp.MakeDir("Spel/djur");

    EXPECT_EQ(Walk("Spel"),
              QStringList({Full("Spel/djur"), Full("Spel/Färger"), Full("Spel/Färger/Röd")}));
    EXPECT_TRUE(platform.warnings.isEmpty());
}

// 2,000 folders, each inside the one before: every one is listed.
TEST_F(FolderWalkTest, WalksADeepChainOfFolders) {
    QByteArray path = QFile::encodeName(Full("Spel"));
    ASSERT_EQ(mkdir(path.constData(), 0755), 0);
    QStringList expected;
    QString text = Full("Spel");
    for (int depth = 0; depth < 2000; ++depth) {
        path += "/d";
        text += "/d";
        ASSERT_EQ(mkdir(path.constData(), 0755), 0) << depth;
        expected.append(text);
    }
    EXPECT_EQ(Walk("Spel"), expected);
    EXPECT_TRUE(platform.warnings.isEmpty());
}

#endif
