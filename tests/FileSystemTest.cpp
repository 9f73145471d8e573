/*
 * Exercises the FileSystem functions, mostly against real entries in temporary folders. Listings
 * come back as vectors of SearchRec, which small helpers reduce to a map of attributes or a set of
 * names, so the order of a listing plays no part. Lookup, current-folder and open calls are then
 * checked with other letter case, doubled separators and names whose bytes are not UTF-8. Several
 * tests change the current folder, which the whole process shares, and rely on TempFolder to
 * restore it. Tests that need links, pipes or raw name bytes are built only outside Windows.
 */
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

// Keyed by name, so an entry listed twice would show up once; a check for duplicates has to count
// the vector itself.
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

// Resolves links in the path, because the current folder is reported by its real location even
// when the temporary folder is reached through a link. The path must exist: Qt returns an empty
// string otherwise.
QString Canonical(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath());
}

}  // namespace

#ifndef Q_OS_WIN

// A folder with one entry of every kind the listing tells apart.
class FolderListing : public testing::Test {
protected:
    // The link "broken" points at a name that is never made, so its target's kind cannot be read.
    // A failed mkfifo ends SetUp with a fatal failure, and the test body is then not run.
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

    // The pattern "*.*" also takes names without a dot, such as "pipe" and "Sub".
    QString All() const { return temp.Path() + "/*.*"; }

    TempFolder temp;
};

TEST_F(FolderListing, ReportsTheAttributeBitsOfEveryKind) {
    // A link carries the bits of its target plus faSymLink, and a broken one counts as a file. "."
    // and ".." are not hidden in spite of their leading dot, and a pipe has faSysFile in place of
    // faArchive.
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
    // These come with any filter, even 0: faArchive and faSymLink do not keep an entry out. Only
    // the directory, hidden and system bits do so in the cases below.
    const std::set<QString> files = {"plain.txt", "linkfile", "broken"};
    const std::set<QString> folders = {".", "..", "Sub", "linkdir"};
    std::set<QString> filesAndFolders = files;
    filesAndFolders.insert(folders.begin(), folders.end());
    std::set<QString> filesAndHidden = files;
    filesAndHidden.insert(".secret");
    std::set<QString> filesAndSystem = files;
    filesAndSystem.insert({"pipe", "linkpipe"});
    // An entry needs every one of its excluding bits in the filter. ".hid" is both folder and
    // hidden, so neither faDirectory nor faHidden alone brings it in, and it appears in none of
    // these sets.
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
    // Counts the vector rather than a set, so an entry reported twice would be noticed here.
    EXPECT_EQ(FileSystem::FindAll(All(), faAnyFile).size(), 11u);
}

TEST_F(FolderListing, ToleratesDoubledSeparatorsAndFolderCase) {
    const std::set<QString> single = Names(FileSystem::FindAll(All(), faDirectory));
    EXPECT_EQ(Names(FileSystem::FindAll(temp.Path() + "//*.*", faDirectory)), single);

    // With a file inside, the listing of "Sub" can be told from that of an empty or wrong folder.
    temp.Write("Sub/inner.wav");
    const std::set<QString> inner = {".", "..", "inner.wav"};
    EXPECT_EQ(Names(FileSystem::FindAll(temp.Path() + "//Sub//*.*", faDirectory)), inner);
    EXPECT_EQ(Names(FileSystem::FindAll(temp.Path() + "/SUB/*.*", faDirectory)), inner);
}

TEST_F(FolderListing, ReadOnlyMarksFilesOnly) {
    temp.MakeDir("Locked");
    QFile::setPermissions(temp.PathOf("Locked"), QFile::ReadOwner | QFile::ExeOwner);
    // Looking up a missing name in the map yields 0, which differs from faDirectory, so an entry
    // that was not listed fails the check too.
    EXPECT_EQ(AttrsByName(FileSystem::FindAll(temp.Path() + "/Locked*", faAnyFile))["Locked"],
              faDirectory);
    // Root may write to a file whatever its permission bits say, so the read-only bit cannot be
    // provoked. The folder check above expects no such bit and holds for root as well.
    if (geteuid() == 0) {
        GTEST_SKIP() << "every file is writable for root";
    }
    temp.Write("fixed.txt");
    QFile::setPermissions(temp.PathOf("fixed.txt"), QFile::ReadOwner);
    const std::map<QString, int> expected = {{"fixed.txt", faArchive | faReadOnly}};
    EXPECT_EQ(AttrsByName(FileSystem::FindAll(temp.Path() + "/fixed*", faAnyFile)), expected);
}

TEST(FileListing, RootHasNoDotEntries) {
    // The doubled separator must be recognised as the root too, or the dot entries would slip in.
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
    // The whole name has to match: "*.jpg" takes neither "a.jpeg" nor "x.jpg.bak". "?" stands for
    // exactly one character, and "*.*" is the exception that also takes "noext". Folders are
    // matched by the same rule as files.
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
    // A folder named like a picture still gets the directory bit alone.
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
    // A file used as a folder gives an empty listing, just like a folder that is absent.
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
    // A folder does not count as a file, whether spelled exactly or in another case.
    EXPECT_FALSE(FileSystem::FileExists(game));
    EXPECT_FALSE(FileSystem::FileExists(temp.Path() + "/game"));
    EXPECT_FALSE(FileSystem::FileExists(""));

    // Relative names resolve against the current folder.
    ASSERT_TRUE(FileSystem::SetCurrentDir(game));
    EXPECT_TRUE(FileSystem::FileExists("katt.wav"));
    EXPECT_TRUE(FileSystem::FileExists("sub folder/hund.jpg"));
    EXPECT_FALSE(FileSystem::FileExists("Sub Folder"));
    // The result takes the spelling on disk but stays relative when the input was relative.
    EXPECT_EQ(FileSystem::ResolvePath("SUB FOLDER/hund.jpg"), "Sub Folder/Hund.JPG");

    EXPECT_EQ(FileSystem::ResolvePath(temp.Path() + "/game/sub folder/hund.jpg"),
              game + "/Sub Folder/Hund.JPG");
    // When the last part is not found, the whole path comes back as given: even "sub folder",
    // which exists as "Sub Folder", keeps its typed case.
    EXPECT_EQ(FileSystem::ResolvePath("sub folder/missing.jpg"), "sub folder/missing.jpg");
}

TEST(FileLookup, ExactNameWinsOverOtherCase) {
    TempFolder temp;
    // Where names differ by case, both files exist side by side. Asking for each in turn means
    // that a lookup taking the first match without regard to case would get one of them wrong,
    // whatever order the folder is read in.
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
    // The trailing separator must not reappear in the folder read back.
    ASSERT_TRUE(FileSystem::SetCurrentDir(temp.Path() + "/"));
    EXPECT_EQ(FileSystem::GetCurrentDir(), base);

    // Every component is matched without case, and the folder read back shows the names as they
    // are on disk.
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
    // An empty path, a missing folder and a path to a file are each refused.
    for (const QString& path : {QString(), temp.PathOf("missing"), temp.PathOf("file.txt")}) {
        EXPECT_FALSE(FileSystem::SetCurrentDir(path)) << path.toStdString();
        EXPECT_EQ(FileSystem::GetCurrentDir(), before) << path.toStdString();
    }
}

TEST(CurrentFolder, RootKeepsItsSeparator) {
    TempFolder temp;  // restores the current folder afterwards
    ASSERT_TRUE(FileSystem::SetCurrentDir(QDir::rootPath()));
    const QString root = FileSystem::GetCurrentDir();
    // The root is the one folder read back with a separator at its end, so code that joins a name
    // to the current folder has to ask IsRootPath first.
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
    // A drive needs its letter, colon and separator: "C:" lacks the last, and "CD\" has the right
    // length but no colon.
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

TEST(ProgramFileDir, HoldsTheProgramAndEndsWithSeparator) {
    const QString dir = FileSystem::ProgramFileDir();
    EXPECT_TRUE(dir.endsWith(FileSystem::Separator()));
    EXPECT_TRUE(QFileInfo(dir).isAbsolute());
    // The file name is appended without a separator, which works only because the folder already
    // ends with one.
    EXPECT_TRUE(
        QFileInfo::exists(dir + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

#ifndef Q_OS_WIN

namespace {

// Makes an entry by its bytes, as another system may have written its name.
QByteArray Bytes(const TempFolder& temp, const QByteArray& relative) {
    // Only the temporary folder's path is encoded; `relative` is appended untouched, so bytes that
    // are not UTF-8 reach the system as written.
    return QFile::encodeName(temp.Path()) + '/' + relative;
}

void MakeDirBytes(const TempFolder& temp, const QByteArray& relative) {
    // A fatal assertion leaves only this helper, not the test that called it, and needs a function
    // returning void.
    ASSERT_EQ(mkdir(Bytes(temp, relative).constData(), 0755), 0) << relative.toStdString();
}

void WriteBytes(const TempFolder& temp, const QByteArray& relative, const QByteArray& content) {
    FILE* file = fopen(Bytes(temp, relative).constData(), "wb");
    ASSERT_NE(file, nullptr) << relative.toStdString();
    fwrite(content.constData(), 1, static_cast<size_t>(content.size()), file);
    fclose(file);
}

// Reads a whole file through OpenRegular, which returns an empty string on success and the reason
// otherwise. Pass `reason` to tell an empty file from a refused one, since both give empty
// content.
QByteArray ReadRegular(const QString& fileName, QString* reason = nullptr) {
    QFile file;
    const QString failure = FileSystem::OpenRegular(fileName, file);
    if (reason != nullptr) {
        *reason = failure;
    }
    return failure.isEmpty() ? file.readAll() : QByteArray();
}

}  // namespace

TEST(NameFromBytes, ReadsUtf8OrElseWindows1252ComponentByComponent) {
    // In "F\xe4rger" the byte e4 would open a three-byte UTF-8 sequence, but "r" cannot continue
    // it, so that name is read as Windows-1252. The five bytes that code page leaves undefined
    // become the control characters of the same number, and a leading byte order mark is kept. In
    // the path, only the middle component falls back.
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"Katt.jpg", "Katt.jpg"},
        {"F\xc3\xa4rger", "Färger"},
        {"F\xe4rger", "Färger"},
        {"\x80 \x9f \x81\x8d\x8f\x90\x9d",
         QString::fromUtf16(u"€ Ÿ \u0081\u008d\u008f\u0090\u009d")},
        {"\xef\xbb\xbf"
         "bom",
         QChar(0xFEFF) + QStringLiteral("bom")},
        {"/spel/\xc3\xa5r/F\xe4rger/\xc3\xb6ga", "/spel/år/Färger/öga"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSystem::NameFromBytes(c.bytes), c.text) << c.bytes.toHex().toStdString();
    }
}

// A folder copied from an old Windows disk: its name and its files' names are
// Windows-1252 bytes.
TEST(NonUtf8Names, AreListedEnteredAndOpenedByTheirOwnBytes) {
    TempFolder temp;
    MakeDirBytes(temp, "F\xe4rger");
    // The literals are split after \xf6 because "d" is a hex digit and would otherwise be taken
    // into the escape.
    WriteBytes(temp,
               "F\xe4rger/R\xf6"
               "d.jpg",
               "picture");
    WriteBytes(temp,
               "F\xe4rger/r\xf6"
               "d.wav",
               "sound");

    const std::map<QString, int> top =
        AttrsByName(FileSystem::FindAll(temp.Path() + "/*.*", faDirectory));
    // The listing gives the decoded text, which is the form the calls below pass back in.
    EXPECT_EQ(top.count("Färger"), 1u);
    EXPECT_EQ(Names(FileSystem::FindAll(temp.Path() + "/färger/*.jpg", faAnyFile)),
              std::set<QString>({"Röd.jpg"}));

    ASSERT_TRUE(FileSystem::SetCurrentDir(temp.Path() + "/Färger"));
    EXPECT_EQ(FileSystem::GetCurrentDir(), Canonical(temp.Path()) + "/Färger");
    // Case is ignored for letters outside ASCII as well.
    EXPECT_TRUE(FileSystem::FileExists("RÖD.WAV"));
    EXPECT_EQ(ReadRegular("röd.jpg"), "picture");
    EXPECT_EQ(ReadRegular(FileSystem::AbsolutePath("Röd.jpg")), "picture");
    // The bytes on disk are returned, not the UTF-8 form of the text, which would name a file that
    // does not exist.
    EXPECT_EQ(FileSystem::NativePath("Röd.jpg"), QByteArray("R\xf6"
                                                            "d.jpg"));
    EXPECT_EQ(FileSystem::ResolvePath(temp.Path() + "/FÄRGER/röd.jpg"),
              temp.Path() + "/Färger/Röd.jpg");
    // A name that is not there is given in UTF-8 below the folder that is.
    EXPECT_EQ(FileSystem::NativePath(temp.Path() + "/Färger/ny.jpg"),
              Bytes(temp, "F\xe4rger/ny.jpg"));
}

// Names that the system allows and that other programs trip over.
TEST(OddNames, WorkFromTheListingToTheOpenCall) {
    // Most file systems allow 255 bytes in a name. The third case turns 254 bytes of "x" into 127
    // two-byte letters and adds one byte, giving 255. The fourth decodes to 255 letters that would
    // need 510 bytes as UTF-8, so it can be reached only by its original bytes. The last must keep
    // its blanks.
    const QByteArray cases[] = {
        "new\nline",
        QByteArray(255, 'n'),
        QByteArray(127 * 2, 'x').replace("xx", "\xc3\xa4") + "x",  // 255 bytes of UTF-8
        QByteArray(255, '\xe4'),  // 255 letters whose UTF-8 would not fit a name
        " blank ",
    };
    for (const QByteArray& name : cases) {
        TempFolder temp;
        MakeDirBytes(temp, name);
        WriteBytes(temp, name + "/a.jpg", "inside");
        const QString text = FileSystem::NameFromBytes(name);
        SCOPED_TRACE(name.toHex().toStdString());

        EXPECT_EQ(Names(FileSystem::FindAll(temp.Path() + "/*.*", faDirectory)).count(text), 1u);
        // Entering the folder by its decoded text lets the relative name below be opened inside
        // it.
        ASSERT_TRUE(FileSystem::SetCurrentDir(temp.Path() + '/' + text));
        EXPECT_EQ(FileSystem::GetCurrentDir(), Canonical(temp.Path()) + '/' + text);
        EXPECT_EQ(ReadRegular("A.JPG"), "inside");
    }
}

TEST(OpenRegular, RefusesAnythingButARegularFileAtOnce) {
    TempFolder temp;
    temp.Write("plain.jpg", "data");
    temp.MakeDir("folder.jpg");
    // Opening a pipe for reading normally waits until a writer comes, so a plain open would hang
    // the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(temp.PathOf("pipe.jpg")).constData(), 0644), 0);
    QFile::link(temp.PathOf("pipe.jpg"), temp.PathOf("linkpipe.jpg"));
    // This device never reaches an end, so reading all of it would not return.
    QFile::link("/dev/zero", temp.PathOf("zero.jpg"));
    QFile::link(temp.PathOf("plain.jpg"), temp.PathOf("linkplain.jpg"));
    QFile::link(temp.PathOf("loop.jpg"), temp.PathOf("loop.jpg"));
    // A chain of links longer than the system follows.
    for (int i = 0; i < 100; ++i) {
        // Link number i points to number i + 1, so chain0.jpg needs 100 steps to reach the file,
        // while Linux gives up after 40.
        QFile::link(temp.PathOf(QStringLiteral("chain%1.jpg").arg(i + 1)),
                    temp.PathOf(QStringLiteral("chain%1.jpg").arg(i)));
    }
    // A real file ends the chain, so the refusal of chain0.jpg comes from its length and not from
    // a missing target.
    temp.Write("chain100.jpg", "end");

    // An empty reason means the file was opened. Links are judged by what they lead to:
    // "linkplain.jpg" is read, "linkpipe.jpg" is refused.
    const struct {
        const char* name;
        const char* reason;
        QByteArray content;
    } cases[] = {
        {"plain.jpg", "", "data"},
        {"linkplain.jpg", "", "data"},
        {"folder.jpg", "Is a directory", {}},
        {"pipe.jpg", "Not a regular file", {}},
        {"linkpipe.jpg", "Not a regular file", {}},
        {"zero.jpg", "Not a regular file", {}},
        {"missing.jpg", "No such file or directory", {}},
        {"loop.jpg", "Too many levels of symbolic links", {}},
        {"chain0.jpg", "Too many levels of symbolic links", {}},
    };
    for (const auto& c : cases) {
        QString reason;
        EXPECT_EQ(ReadRegular(temp.PathOf(c.name), &reason), c.content) << c.name;
        EXPECT_EQ(reason, QString::fromUtf8(c.reason)) << c.name;
    }
}

#endif
