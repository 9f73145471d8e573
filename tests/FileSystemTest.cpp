#include "TempFolder.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <set>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::map<QString, int> AttrsByName(const std::vector<SearchRec>& entries) {
    std::map<QString, int> attrs;
    for (const SearchRec& entry : entries) {
        attrs[entry.Name] = entry.Attr;
    }
    return attrs;
}

std::set<QString> Names(const std::vector<SearchRec>& entries) {
    std::set<QString> names;
    for (const SearchRec& entry : entries) {
        names.insert(entry.Name);
    }
    return names;
}

QString Canonical(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath());
}

}  // namespace

#ifndef Q_OS_WIN

// A folder with one entry of every kind the listing tells apart.
class FolderListing : public testing::Test {
protected:
    void SetUp() override {
        temp.MakeDir("Sub");
        temp.MakeDir(".hid");
        temp.Write("plain.txt");
        temp.Write(".secret");
        QFile::link(temp.PathOf("Sub"), temp.PathOf("linkdir"));
        QFile::link(temp.PathOf("plain.txt"), temp.PathOf("linkfile"));
        QFile::link(temp.PathOf("gone"), temp.PathOf("broken"));
        ASSERT_EQ(mkfifo(QFile::encodeName(temp.PathOf("pipe")).constData(), 0644), 0);
        QFile::link(temp.PathOf("pipe"), temp.PathOf("linkpipe"));
    }

    QString All() const { return temp.Path() + "/*.*"; }

    TempFolder temp;
};

TEST_F(FolderListing, ReportsTheAttributeBitsOfEveryKind) {
    const std::map<QString, int> expected = {
        {".", faDirectory},
        {"..", faDirectory},
        {"Sub", faDirectory},
        {".hid", faDirectory | faHidden},
        {"plain.txt", faArchive},
        {".secret", faArchive | faHidden},
        {"linkdir", faDirectory | faSymLink},
        {"linkfile", faArchive | faSymLink},
        {"broken", faArchive | faSymLink},
        {"pipe", faSysFile},
        {"linkpipe", faSysFile | faSymLink},
    };
    EXPECT_EQ(AttrsByName(FileSystem::FindAll(All(), faAnyFile)), expected);
}

TEST_F(FolderListing, SkipsEntriesWithBitsTheFilterLacks) {
    struct Case {
        int attr;
        std::set<QString> names;
    };
    const std::set<QString> files = {"plain.txt", "linkfile", "broken"};
    const std::set<QString> folders = {".", "..", "Sub", "linkdir"};
    std::set<QString> filesAndFolders = files;
    filesAndFolders.insert(folders.begin(), folders.end());
    std::set<QString> filesAndHidden = files;
    filesAndHidden.insert(".secret");
    std::set<QString> filesAndSystem = files;
    filesAndSystem.insert({"pipe", "linkpipe"});
    const Case cases[] = {
        {0, files},
        {faDirectory, filesAndFolders},
        {faHidden, filesAndHidden},
        {faSysFile, filesAndSystem},
        {faReadOnly | faArchive, files},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(FileSystem::FindAll(All(), c.attr)), c.names) << "attr " << c.attr;
    }
    EXPECT_EQ(FileSystem::FindAll(All(), faAnyFile).size(), 11u);
}

TEST_F(FolderListing, ToleratesDoubledSeparatorsAndFolderCase) {
    const std::set<QString> single = Names(FileSystem::FindAll(All(), faDirectory));
    EXPECT_EQ(Names(FileSystem::FindAll(temp.Path() + "//*.*", faDirectory)), single);

    temp.Write("Sub/inner.wav");
    const std::set<QString> inner = {".", "..", "inner.wav"};
    EXPECT_EQ(Names(FileSystem::FindAll(temp.Path() + "//Sub//*.*", faDirectory)), inner);
    EXPECT_EQ(Names(FileSystem::FindAll(temp.Path() + "/SUB/*.*", faDirectory)), inner);
}

TEST_F(FolderListing, ReadOnlyMarksFilesOnly) {
    temp.MakeDir("Locked");
    QFile::setPermissions(temp.PathOf("Locked"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(AttrsByName(FileSystem::FindAll(temp.Path() + "/Locked*", faAnyFile))["Locked"],
              faDirectory);
    if (geteuid() == 0) {
        GTEST_SKIP() << "every file is writable for root";
    }
    temp.Write("fixed.txt");
    QFile::setPermissions(temp.PathOf("fixed.txt"), QFile::ReadOwner);
    const std::map<QString, int> expected = {{"fixed.txt", faArchive | faReadOnly}};
    EXPECT_EQ(AttrsByName(FileSystem::FindAll(temp.Path() + "/fixed*", faAnyFile)), expected);
}

TEST(FileListing, RootHasNoDotEntries) {
    for (const char* pattern : {"/*.*", "//*.*"}) {
        const std::set<QString> names = Names(FileSystem::FindAll(pattern, faDirectory));
        EXPECT_FALSE(names.empty()) << pattern;
        EXPECT_EQ(names.count("."), 0u) << pattern;
        EXPECT_EQ(names.count(".."), 0u) << pattern;
    }
}

#endif

TEST(FileListing, MatchesPatternsWithoutCase) {
    TempFolder temp;
    temp.Write("CAT.JPG");
    temp.Write("dog.jpg");
    temp.Write("a.jpeg");
    temp.Write("x.jpg.bak");
    temp.Write("mouse.bmp");
    temp.Write("noext");
    temp.MakeDir("Folder.jpg");
    struct Case {
        const char* pattern;
        std::set<QString> names;
    };
    const Case cases[] = {
        {"*.jpg", {"CAT.JPG", "dog.jpg", "Folder.jpg"}},
        {"*.JPG", {"CAT.JPG", "dog.jpg", "Folder.jpg"}},
        {"*.Bmp", {"mouse.bmp"}},
        {"?og.*", {"dog.jpg"}},
        {"c*", {"CAT.JPG"}},
        {"*.wav", {}},
        {"*.*",
         {".", "..", "CAT.JPG", "dog.jpg", "a.jpeg", "x.jpg.bak", "mouse.bmp", "noext",
          "Folder.jpg"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(FileSystem::FindAll(temp.Path() + "/" + c.pattern, faAnyFile)), c.names)
            << c.pattern;
    }
    const std::map<QString, int> folderBit = {{"Folder.jpg", faDirectory}};
    EXPECT_EQ(AttrsByName(FileSystem::FindAll(temp.Path() + "/F*", faAnyFile)), folderBit);

    // A pattern without a folder lists the current folder.
    ASSERT_TRUE(FileSystem::SetCurrentDir(temp.Path()));
    EXPECT_EQ(Names(FileSystem::FindAll("*.bmp", faAnyFile)), std::set<QString>{"mouse.bmp"});
}

TEST(FileListing, MissingFolderListsNothing) {
    TempFolder temp;
    EXPECT_TRUE(FileSystem::FindAll(temp.Path() + "/none/*.*", faAnyFile).empty());
    temp.Write("file.txt");
    EXPECT_TRUE(FileSystem::FindAll(temp.Path() + "/file.txt/*.*", faAnyFile).empty());
}

TEST(FileLookup, FindsFilesWithoutCase) {
    TempFolder temp;
    temp.Write("Game/Katt.wav");
    temp.Write("Game/Sub Folder/Hund.JPG");
    const QString game = temp.PathOf("Game");
    EXPECT_TRUE(FileSystem::FileExists(game + "/Katt.wav"));
    EXPECT_TRUE(FileSystem::FileExists(game + "/katt.wav"));
    EXPECT_TRUE(FileSystem::FileExists(temp.Path() + "/GAME//KATT.WAV"));
    EXPECT_FALSE(FileSystem::FileExists(game + "/katt.jpg"));
    EXPECT_FALSE(FileSystem::FileExists(game));
    EXPECT_FALSE(FileSystem::FileExists(temp.Path() + "/game"));
    EXPECT_FALSE(FileSystem::FileExists(""));

    // Relative names resolve against the current folder.
    ASSERT_TRUE(FileSystem::SetCurrentDir(game));
    EXPECT_TRUE(FileSystem::FileExists("katt.wav"));
    EXPECT_TRUE(FileSystem::FileExists("sub folder/hund.jpg"));
    EXPECT_FALSE(FileSystem::FileExists("Sub Folder"));
    EXPECT_EQ(FileSystem::ResolvePath("SUB FOLDER/hund.jpg"), "Sub Folder/Hund.JPG");

    EXPECT_EQ(FileSystem::ResolvePath(temp.Path() + "/game/sub folder/hund.jpg"),
              game + "/Sub Folder/Hund.JPG");
    EXPECT_EQ(FileSystem::ResolvePath("sub folder/missing.jpg"), "sub folder/missing.jpg");
}

TEST(FileLookup, ExactNameWinsOverOtherCase) {
    TempFolder temp;
    temp.Write("same.wav", "lower");
    temp.Write("SAME.wav", "upper");
    ASSERT_TRUE(FileSystem::SetCurrentDir(temp.Path()));
    EXPECT_EQ(FileSystem::ResolvePath("SAME.wav"), "SAME.wav");
    EXPECT_EQ(FileSystem::ResolvePath("same.wav"), "same.wav");
}

TEST(CurrentFolder, ChangesAndReadsBack) {
    TempFolder temp;
    temp.MakeDir("Game/Inner");
    const QString base = Canonical(temp.Path());
    ASSERT_TRUE(FileSystem::SetCurrentDir(temp.Path() + "/"));
    EXPECT_EQ(FileSystem::GetCurrentDir(), base);

    ASSERT_TRUE(FileSystem::SetCurrentDir(temp.Path() + "//game//INNER"));
    EXPECT_EQ(FileSystem::GetCurrentDir(), base + "/Game/Inner");

    ASSERT_TRUE(FileSystem::SetCurrentDir(".."));
    EXPECT_EQ(FileSystem::GetCurrentDir(), base + "/Game");

    ASSERT_TRUE(FileSystem::SetCurrentDir("inner"));
    EXPECT_EQ(FileSystem::GetCurrentDir(), base + "/Game/Inner");
}

TEST(CurrentFolder, FailedChangeKeepsTheFolder) {
    TempFolder temp;
    temp.Write("file.txt");
    ASSERT_TRUE(FileSystem::SetCurrentDir(temp.Path()));
    const QString before = FileSystem::GetCurrentDir();
    for (const QString& path : {QString(), temp.PathOf("missing"), temp.PathOf("file.txt")}) {
        EXPECT_FALSE(FileSystem::SetCurrentDir(path)) << path.toStdString();
        EXPECT_EQ(FileSystem::GetCurrentDir(), before) << path.toStdString();
    }
}

TEST(CurrentFolder, RootKeepsItsSeparator) {
    TempFolder temp;  // restores the current folder afterwards
    ASSERT_TRUE(FileSystem::SetCurrentDir(QDir::rootPath()));
    const QString root = FileSystem::GetCurrentDir();
    EXPECT_TRUE(FileSystem::IsRootPath(root));
    EXPECT_TRUE(root.endsWith(FileSystem::Separator()));

    ASSERT_TRUE(FileSystem::SetCurrentDir(temp.Path()));
    const QString folder = FileSystem::GetCurrentDir();
    EXPECT_FALSE(FileSystem::IsRootPath(folder));
    EXPECT_FALSE(folder.endsWith(FileSystem::Separator()));
}

TEST(CurrentFolder, RootTest) {
#ifdef Q_OS_WIN
    const char* roots[] = {"C:\\", "d:/"};
    const char* others[] = {"", "C:", "C:\\x", "\\", "CD\\"};
#else
    const char* roots[] = {"/"};
    const char* others[] = {"", "//", "/tmp", "/tmp/", "C:\\", "a"};
#endif
    for (const char* path : roots) {
        EXPECT_TRUE(FileSystem::IsRootPath(path)) << path;
    }
    for (const char* path : others) {
        EXPECT_FALSE(FileSystem::IsRootPath(path)) << path;
    }
}

TEST(ProgramFolder, HoldsTheProgramAndEndsWithSeparator) {
    const QString dir = FileSystem::ProgramDir();
    EXPECT_TRUE(dir.endsWith(FileSystem::Separator()));
    EXPECT_TRUE(QFileInfo(dir).isAbsolute());
    EXPECT_TRUE(
        QFileInfo::exists(dir + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}
