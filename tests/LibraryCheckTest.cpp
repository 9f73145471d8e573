#include "AsOtherUser.h"
#include "CheckFixture.h"
#include "TempFolder.h"
#include "WavFixture.h"
#include "check/LibraryCheck.h"
#include "library/GameFiles.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Each finding as "SEVERITY path code", the path relative to `root`, a line each.
std::string Lines(const QStringList& lines) {
    return lines.join('\n').toStdString();
}

// A check's result and every finding it handed on.
struct Checked {
    LibraryCheck::Result result;
    std::vector<CheckFinding> findings;
};

Checked Check(const LibraryCheck& check, const std::function<bool()>& stopped = {},
              const std::function<void(int, int)>& progress = {}) {
    Checked checked;
    checked.result = check.Run(
        [&checked](std::vector<CheckFinding>&& findings) {
            EXPECT_FALSE(findings.empty());
            std::move(findings.begin(), findings.end(), std::back_inserter(checked.findings));
        },
        stopped, progress);
    return checked;
}

Checked Check(const QString& root) {
    return Check(LibraryCheck(root));
}

QStringList Summed(const Checked& checked, const QString& root) {
    QStringList lines;
    for (const CheckFinding& finding : checked.findings) {
        lines.append(QStringLiteral("%1 %2 %3")
                         .arg(CheckFinding::SeverityName(finding.severity),
                              QDir(root).relativeFilePath(finding.path), finding.code));
    }
    return lines;
}

TEST(LibraryCheckTest, FindsEveryFaultOfTheFixtureLibraryByFolderWorstFirst) {
    const CheckFixture library;
    const Checked checked = Check(library.Root());
    EXPECT_EQ(Lines(Summed(checked, library.Root())), Lines(CheckFixture::Expected()));
    EXPECT_FALSE(checked.result.stopped);
    EXPECT_EQ(checked.result.folders, 6);  // the start folder and its five
    for (const CheckFinding& finding : checked.findings) {
        EXPECT_FALSE(finding.message.isEmpty()) << finding.code.toStdString();
        EXPECT_FALSE(finding.explanation.isEmpty()) << finding.code.toStdString();
        EXPECT_TRUE(finding.path.startsWith(finding.folder)) << finding.path.toStdString();
    }
}

TEST(LibraryCheckTest, MessagesCarryWhatWasFound) {
    const CheckFixture library;
    QHash<QString, QString> messages;
    for (const CheckFinding& finding : Check(library.Root()).findings) {
        messages.insert(QDir(library.Root()).relativeFilePath(finding.path), finding.message);
    }
    EXPECT_EQ(messages.value("Fel/trasig.jpg"), "cannot be decoded: JPEG error #53");
    EXPECT_EQ(messages.value("Fel/ljud.wav"), "cannot be played: not a RIFF WAVE file");
    EXPECT_EQ(messages.value("Fel/stor.jpg"),
              "picture of 8000 x 6000 pixels (48.0 MP) is over 40 MP");
    EXPECT_EQ(messages.value("Fel/lang.wav"), "sound of 31 seconds is longer than 30 seconds");
    EXPECT_EQ(messages.value("Fel/Hund.jpg"),
              "names differ only in letter case (Hund.jpg, hund.jpg): play takes one of them");
    EXPECT_EQ(messages.value("Fel/ensam.jpg"), "picture has no sound of the same name (ensam.wav)");
}

TEST(LibraryCheckTest, ChangesNoFile) {
    const CheckFixture library;
    auto listing = [&library] {
        QStringList all;
        for (const char* folder : {"Bra", "Fel", "Tom"}) {
            for (const QFileInfo& info :
                 QDir(library.PathOf(folder))
                     .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                all.append(QStringLiteral("%1 %2 %3")
                               .arg(info.fileName())
                               .arg(info.isSymLink() ? -1 : info.size())
                               .arg(info.lastModified().toMSecsSinceEpoch()));
            }
        }
        return all;
    };
    const QStringList before = listing();
    Check(LibraryCheck(library.Root(), [](const QString&) { return QString(); }));
    EXPECT_EQ(listing(), before);
}

TEST(LibraryCheckTest, DeepCheckDecodesEveryWholePictureAndReportsTheDecodersMessage) {
    const CheckFixture library;
    std::mutex mutex;
    QStringList decoded;
    const LibraryCheck check(library.Root(), [&](const QString& path) {
        const std::lock_guard lock(mutex);
        decoded.append(QDir(library.Root()).relativeFilePath(path));
        return path.endsWith("atta.jpg") ? QStringLiteral("Huffman table 0x00 was not defined")
                                         : QString();
    });
    const Checked checked = Check(check);
    decoded.sort();
    // Neither the damaged picture, the pipe nor the dead links are opened.
    EXPECT_EQ(Lines(decoded),
              Lines(QStringList({"Bra/katt.jpg", "Fel/Hund.jpg", "Fel/atta.jpg", "Fel/ensam.jpg",
                                 "Fel/hund.jpg", "Fel/lang.jpg", "Fel/ljud.jpg", "Fel/stor.jpg",
                                 QString::fromUtf8("\xC3\x84pple/katt.jpg")})));
    QStringList expected = CheckFixture::Expected();
    expected.insert(expected.indexOf("ERROR Fel/borta.jpg broken-link"),
                    "ERROR Fel/atta.jpg picture-damaged");
    EXPECT_EQ(Lines(Summed(checked, library.Root())), Lines(expected));
    const auto found =
        std::find_if(checked.findings.begin(), checked.findings.end(),
                     [](const CheckFinding& f) { return f.path.endsWith("atta.jpg"); });
    ASSERT_NE(found, checked.findings.end());
    EXPECT_EQ(found->message, "cannot be decoded: Huffman table 0x00 was not defined");
}

TEST(LibraryCheckTest, AJpegThatEndsInStrayBytesIsWholeAndOneCutShortIsNot) {
    TempFolder temp;
    const QByteArray picture = CheckFixture::Jpeg(100, 100);
    temp.Write("padded.jpg", picture + QByteArray(300, '\0'));
    temp.Write("padded.wav", WavFixture::Make({}));
    temp.Write("cut.jpg", picture.left(12));
    temp.Write("cut.wav", WavFixture::Make({}));
    temp.Write("nothing.jpg", QByteArray());
    temp.Write("nothing.wav", WavFixture::Make({}));
    temp.Write("cut.bmp", QByteArray("BM\x40\x00\x00\x00", 6));
    temp.Write("cut2.wav", WavFixture::Make({}));
    temp.Write("none001.wav", WavFixture::Make({}));
    EXPECT_EQ(Lines(Summed(Check(temp.Path()), temp.Path())),
              Lines({"ERROR cut.bmp picture-damaged", "ERROR cut.jpg picture-damaged",
                     "ERROR nothing.jpg picture-damaged", "INFO cut2.wav sound-without-picture"}));
}

TEST(LibraryCheckTest, AStartFolderThatCannotBeCheckedFails) {
    TempFolder temp;
    const QString file = temp.Write("file.jpg", "x");
    EXPECT_THROW(Check(temp.PathOf("missing")), Failure);
    EXPECT_THROW(Check(file), Failure);
}

TEST(LibraryCheckTest, StopsWhenAskedAndReportsProgressUpToTheTotal) {
    const CheckFixture library;
    std::vector<std::pair<int, int>> steps;
    const Checked whole = Check(LibraryCheck(library.Root()), {}, [&steps](int done, int total) {
        steps.emplace_back(done, total);
    });
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), std::make_pair(0, 0));
    EXPECT_EQ(steps.back(), std::make_pair(6, 6));
    EXPECT_FALSE(whole.result.stopped);

    std::atomic<int> asked = 0;
    const Checked stopped = Check(LibraryCheck(library.Root()), [&asked] { return ++asked > 3; });
    EXPECT_TRUE(stopped.result.stopped);
    EXPECT_LT(stopped.findings.size(), whole.findings.size());
}

// Writes `files` below `temp`: a ".jpg" a whole JPEG ("trasig" ones cut short), a
// ".bmp" a whole bitmap, a ".wav" a sound, anything else a few bytes.
void WriteFiles(const TempFolder& temp, const std::vector<const char*>& files) {
    for (const char* name : files) {
        const QString file = QString::fromUtf8(name);
        const QString lower = file.toLower();
        QByteArray bytes = "some bytes";
        if (lower.endsWith(".jpg")) {
            bytes = CheckFixture::Jpeg(10, 10);
            if (lower.contains("trasig")) {
                bytes.chop(3);
            }
        } else if (lower.endsWith(".bmp")) {
            bytes = CheckFixture::Bmp(4, 4);
        } else if (lower.endsWith(".wav")) {
            bytes = WavFixture::Make({});
        }
        temp.Write(file, bytes);
    }
}

struct FolderCase {
    const char* what;
    std::vector<const char*> files;
    std::vector<const char*> expected;  // "SEVERITY relative-path code"
    int folders;                        // checked, the start folder with them
};

TEST(LibraryCheckTest, TellsWhatAGameFolderPlaysAndPassesOverWhatNoGameIs) {
    const FolderCase cases[] = {
        {"the stop sound belongs to no picture",
         {"Spel/katt.jpg", "Spel/katt.wav", "Spel/none001.wav"},
         {},
         2},
        {"whatever its case", {"Spel/katt.jpg", "Spel/katt.wav", "Spel/NONE001.WAV"}, {}, 2},
        {"a game without one is told what that does",
         {"Spel/katt.jpg", "Spel/katt.wav"},
         {"INFO Spel no-stop-sound"},
         2},
        {"a game of bitmaps too", {"Spel/katt.bmp", "Spel/katt.wav"}, {"INFO Spel no-stop-sound"}, 2},
        {"music needs none", {"Musik/sang.wav", "Musik/lat.mp3"}, {}, 2},
        {"nor do pictures that play never lists",
         {"Spel/boll.png"},
         {"WARNING Spel/boll.png unlisted-picture-format"},
         2},
        {"a picture's name that keeps its sound from playing",
         {"Spel/01 jpgbild.jpg", "Spel/01 jpgbild.wav", "Spel/none001.wav"},
         {"WARNING Spel/01 jpgbild.wav misnamed-pair"},
         2},
        {"a bitmap's",
         {"Spel/01 bmp-bild.bmp", "Spel/01 bmp-bild.wav", "Spel/none001.wav"},
         {"WARNING Spel/01 bmp-bild.wav misnamed-pair"},
         2},
        {"whatever the case of its letters",
         {"Spel/JPG-bild.JPG", "Spel/jpg-bild.wav", "Spel/none001.wav"},
         {"WARNING Spel/jpg-bild.wav misnamed-pair"},
         2},
        {"but not a sound that another picture plays",
         {"Spel/jpgbild.jpg", "Spel/jpgbild.bmp", "Spel/jpgbild.wav", "Spel/none001.wav"},
         {"INFO Spel/jpgbild.jpg picture-without-sound"},
         2},
        {"the hidden work folder of a save, never entered",
         {"Spel/katt.jpg", "Spel/katt.wav", "Spel/none001.wav",
          "Spel/.pomilo-spara-Ab12Cd/trasig.jpg"},
         {"WARNING Spel/.pomilo-spara-Ab12Cd work-folder"},
         2},
        {"and of a first start",
         {".pomilo-x1Y2z3/Spel/trasig.jpg"},
         {"WARNING .pomilo-x1Y2z3 work-folder"},
         1},
        {"other hidden folders are none",
         {"Spel/katt.jpg", "Spel/katt.wav", "Spel/none001.wav", "Spel/.pomilo-spara-Ab12/a.jpg",
          "Spel/.pomilo-Ab12Cd7/a.jpg", "Spel/.git/trasig.jpg"},
         {},
         2},
        {"the maker's originals are left out, and all below them",
         {"Spel/katt.jpg", "Spel/katt.wav", "Spel/none001.wav", "Spel/Originalfiler/Boll.png",
          "Spel/Originalfiler/trasig.jpg", "Spel/Originalfiler/Under/lat.mp3",
          "Spel/originalfiler/Boll.heic"},
         {},
         2},
        {"a folder of that name beside them is checked",
         {"Spel/katt.jpg", "Spel/katt.wav", "Spel/none001.wav", "Spel/Originalfiler 2/a.png"},
         {"WARNING Spel/Originalfiler 2/a.png unlisted-picture-format"},
         3},
    };
    for (const FolderCase& c : cases) {
        TempFolder temp;
        WriteFiles(temp, c.files);
        const Checked checked = Check(temp.Path());
        QStringList expected;
        for (const char* line : c.expected) {
            expected.append(QString::fromUtf8(line));
        }
        EXPECT_EQ(Lines(Summed(checked, temp.Path())), Lines(expected)) << c.what;
        EXPECT_EQ(checked.result.folders, c.folders) << c.what;
    }
}

TEST(LibraryCheckTest, APicturesNameThatKeepsItsSoundFromPlayingIsToldWhatToRename) {
    TempFolder temp;
    WriteFiles(temp, {"01 jpgbild.jpg", "01 jpgbild.wav", "02 bmp-bild.bmp", "02 bmp-bild.wav"});
    QStringList messages;
    for (const CheckFinding& finding : Check(temp.Path()).findings) {
        if (finding.code == "misnamed-pair") {
            messages.append(finding.message);
        }
    }
    EXPECT_EQ(Lines(messages),
              Lines({"the player looks for the sound of 01 jpgbild.jpg under 01 wavbild.jpg, so "
                     "this sound never plays: rename 01 jpgbild.jpg to 01 jpegbild.jpg and 01 "
                     "jpgbild.wav to 01 jpegbild.wav",
                     "the player looks for the sound of 02 bmp-bild.bmp under 02 wav-bild.bmp, so "
                     "this sound never plays: rename 02 bmp-bild.bmp to 02 bitmap-bild.bmp and 02 "
                     "bmp-bild.wav to 02 bitmap-bild.wav"}));
}

TEST(LibraryCheckTest, EveryFormatTheMakerConvertsIsReportedInAnyCase) {
    TempFolder temp;
    QStringList expected = {"INFO Spel no-stop-sound"};
    const std::pair<GameFiles::Kind, const char*> kinds[] = {
        {GameFiles::Kind::ConvertiblePicture, "unlisted-picture-format"},
        {GameFiles::Kind::ConvertibleSound, "unpaired-sound-format"},
    };
    temp.Write("Spel/katt.jpg", CheckFixture::Jpeg(10, 10));
    temp.Write("Spel/katt.wav", WavFixture::Make({}));
    for (const auto& [kind, code] : kinds) {
        for (const QString& extension : GameFiles::Extensions(kind)) {
            for (const QString& name : {"a." + extension, "B." + extension.toUpper()}) {
                temp.Write("Spel/" + name, "bytes");
                expected.append(QStringLiteral("WARNING Spel/%1 %2").arg(name, code));
            }
        }
    }
    // Among them what phones and recorders make.
    for (const char* name : {"a.heic", "a.tiff", "a.webp", "a.flac", "a.opus", "a.aac", "a.m4a"}) {
        EXPECT_NE(GameFiles::KindOf(name), GameFiles::Kind::Other) << name;
    }
    QStringList found = Summed(Check(temp.Path()), temp.Path());
    found.sort();
    expected.sort();
    EXPECT_EQ(Lines(found), Lines(expected));
}

// The findings of a folder reach the sink while later folders are still being
// checked: the check of the last folder waits until the first has been handed on.
TEST(LibraryCheckTest, HandsOnEachFolderOnceItAndAllBeforeItAreDone) {
    TempFolder temp;
    WriteFiles(temp, {"A/ensam.jpg", "B/ensam.jpg", "Z/ensam.jpg"});
    std::mutex mutex;
    std::condition_variable handedOn;
    QStringList handed;
    bool handedBeforeTheEnd = false;
    const LibraryCheck check(temp.Path(), [&](const QString& path) {
        if (path.endsWith("Z/ensam.jpg")) {
            std::unique_lock lock(mutex);
            handedBeforeTheEnd = handedOn.wait_for(lock, std::chrono::seconds(10),
                                                   [&] { return handed.size() == 2; });
        }
        return QString();
    });
    check.Run([&](std::vector<CheckFinding>&& findings) {
        const std::lock_guard lock(mutex);
        handed.append(QDir(temp.Path()).relativeFilePath(findings.front().folder));
        for (const CheckFinding& finding : findings) {
            EXPECT_EQ(finding.folder, findings.front().folder);
        }
        handedOn.notify_all();
    });
    EXPECT_TRUE(handedBeforeTheEnd);
    EXPECT_EQ(Lines(handed), Lines({"A", "B", "Z"}));
}

#ifndef Q_OS_WIN
// A chain of folders deeper than the system's limit on a path, made and removed
// step by step from the folder before.
class DeepFolders {
public:
    DeepFolders(const QString& root, int depth) {
        const QByteArray name(200, 'd');
        fds_.push_back(open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY));
        for (int i = 0; i < depth && fds_.back() >= 0; ++i) {
            mkdirat(fds_.back(), name.constData(), 0755);
            fds_.push_back(openat(fds_.back(), name.constData(), O_RDONLY | O_DIRECTORY));
        }
        bytes_ = QFile::encodeName(root);
        for (int i = 0; i < depth; ++i) {
            bytes_ += '/' + name;
        }
    }
    ~DeepFolders() {
        const QByteArray name(200, 'd');
        for (std::size_t i = fds_.size(); i-- > 0;) {
            if (fds_[i] >= 0) {
                close(fds_[i]);
            }
            if (i > 0 && fds_[i - 1] >= 0) {
                unlinkat(fds_[i - 1], name.constData(), AT_REMOVEDIR);
            }
        }
    }
    // The full path of the folder `level` steps down (1 for the first).
    QString Path(int level) const {
        return QFile::decodeName(bytes_.left(bytes_.size() - (fds_.size() - 1 - level) * 201));
    }

private:
    std::vector<int> fds_;
    QByteArray bytes_;
};

TEST(LibraryCheckTest, AFolderDeeperThanThePathLimitIsReportedAsAPathTooLong) {
    TempFolder temp;
    const int depth = PATH_MAX / 201 + 2;
    {
        const DeepFolders deep(temp.Path(), depth);
        const Checked checked = Check(temp.Path());
        const int reachable = (PATH_MAX - 1 - temp.Path().toUtf8().size()) / 201;
        const QString first = deep.Path(reachable + 1);
        ASSERT_GT(first.toUtf8().size(), PATH_MAX - 1);
        QStringList lines;
        for (const CheckFinding& finding : checked.findings) {
            lines.append(QStringLiteral("%1 %2 %3")
                             .arg(CheckFinding::SeverityName(finding.severity),
                                  finding.path == first ? "FIRST-TOO-DEEP" : "elsewhere",
                                  finding.code));
        }
        EXPECT_EQ(Lines(lines), Lines({"ERROR FIRST-TOO-DEEP path-too-long"}));
        ASSERT_EQ(checked.findings.size(), 1u);
        EXPECT_EQ(checked.findings[0].message,
                  QStringLiteral("path too long (%1 bytes; the system's limit is %2): the folder "
                                 "cannot be opened")
                      .arg(first.toUtf8().size())
                      .arg(PATH_MAX));
        EXPECT_FALSE(checked.findings[0].explanation.isEmpty());
    }
}
#endif

#ifndef Q_OS_WIN
// A folder and a file that cannot be read, checked by a user other than root (who
// reads everything), in a child process.
TEST(LibraryCheckTest, ReportsAFolderAndAFileThatCannotBeRead) {
    TempFolder temp;
    temp.Write("Spel/katt.jpg", CheckFixture::Jpeg(10, 10));
    temp.Write("Spel/katt.wav", WavFixture::Make({}));
    temp.Write("Spel/none001.wav", WavFixture::Make({}));
    temp.Write("Spel/Låst/hund.jpg", CheckFixture::Jpeg(10, 10));
    const QByteArray root = QFile::encodeName(temp.Path());
    chmod(root, 0755);
    chmod(root + "/Spel", 0755);
    chmod(root + "/Spel/katt.wav", 0644);
    chmod(root + "/Spel/none001.wav", 0644);
    chmod(root + "/Spel/katt.jpg", 0);
    chmod(QFile::encodeName(temp.PathOf("Spel/Låst")), 0);
    const std::optional<QByteArray> out = AsOtherUser::Run(
        [&] { return Summed(Check(temp.Path()), temp.Path()).join('\n').toUtf8(); });
    chmod(QFile::encodeName(temp.PathOf("Spel/Låst")), 0755);
    ASSERT_TRUE(out.has_value()) << "the check failed in its child process";
    EXPECT_EQ(QString::fromUtf8(*out),
              "ERROR Spel/katt.jpg unreadable-file\nERROR Spel/Låst unreadable-folder");
}
#endif

}  // namespace
