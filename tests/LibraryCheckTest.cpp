#include "AsOtherUser.h"
#include "CheckFixture.h"
#include "TempFolder.h"
#include "WavFixture.h"
#include "check/LibraryCheck.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <atomic>
#include <mutex>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Each finding as "SEVERITY path code", the path relative to `root`, a line each.
std::string Lines(const QStringList& lines) {
    return lines.join('\n').toStdString();
}

QStringList Summed(const LibraryCheck::Result& result, const QString& root) {
    QStringList lines;
    for (const CheckFinding& finding : result.findings) {
        lines.append(QStringLiteral("%1 %2 %3")
                         .arg(CheckFinding::SeverityName(finding.severity),
                              QDir(root).relativeFilePath(finding.path), finding.code));
    }
    return lines;
}

TEST(LibraryCheckTest, FindsEveryFaultOfTheFixtureLibraryByFolderWorstFirst) {
    const CheckFixture library;
    const LibraryCheck::Result result = LibraryCheck(library.Root()).Run();
    EXPECT_EQ(Lines(Summed(result, library.Root())), Lines(CheckFixture::Expected()));
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.folders, 6);  // the start folder and its five
    for (const CheckFinding& finding : result.findings) {
        EXPECT_FALSE(finding.message.isEmpty()) << finding.code.toStdString();
        EXPECT_FALSE(finding.explanation.isEmpty()) << finding.code.toStdString();
        EXPECT_TRUE(finding.path.startsWith(finding.folder)) << finding.path.toStdString();
    }
}

TEST(LibraryCheckTest, MessagesCarryWhatWasFound) {
    const CheckFixture library;
    QHash<QString, QString> messages;
    for (const CheckFinding& finding : LibraryCheck(library.Root()).Run().findings) {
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
    LibraryCheck(library.Root(), [](const QString&) { return QString(); }).Run();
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
    const LibraryCheck::Result result = check.Run();
    decoded.sort();
    // Neither the damaged picture, the pipe nor the dead links are opened.
    EXPECT_EQ(Lines(decoded),
              Lines(QStringList({"Bra/katt.jpg", "Fel/Hund.jpg", "Fel/atta.jpg", "Fel/ensam.jpg",
                                 "Fel/hund.jpg", "Fel/lang.jpg", "Fel/ljud.jpg", "Fel/stor.jpg",
                                 QString::fromUtf8("\xC3\x84pple/katt.jpg")})));
    QStringList expected = CheckFixture::Expected();
    expected.insert(expected.indexOf("ERROR Fel/borta.jpg broken-link"),
                    "ERROR Fel/atta.jpg picture-damaged");
    EXPECT_EQ(Lines(Summed(result, library.Root())), Lines(expected));
    const auto found =
        std::find_if(result.findings.begin(), result.findings.end(),
                     [](const CheckFinding& f) { return f.path.endsWith("atta.jpg"); });
    ASSERT_NE(found, result.findings.end());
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
    EXPECT_EQ(Lines(Summed(LibraryCheck(temp.Path()).Run(), temp.Path())),
              Lines({"ERROR cut.bmp picture-damaged", "ERROR cut.jpg picture-damaged",
                     "ERROR nothing.jpg picture-damaged", "INFO cut2.wav sound-without-picture"}));
}

TEST(LibraryCheckTest, AStartFolderThatCannotBeCheckedFails) {
    TempFolder temp;
    const QString file = temp.Write("file.jpg", "x");
    EXPECT_THROW(LibraryCheck(temp.PathOf("missing")).Run(), Failure);
    EXPECT_THROW(LibraryCheck(file).Run(), Failure);
}

TEST(LibraryCheckTest, StopsWhenAskedAndReportsProgressUpToTheTotal) {
    const CheckFixture library;
    std::vector<std::pair<int, int>> steps;
    const LibraryCheck::Result whole =
        LibraryCheck(library.Root()).Run({}, [&steps](int done, int total) {
            steps.emplace_back(done, total);
        });
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), std::make_pair(0, 0));
    EXPECT_EQ(steps.back(), std::make_pair(6, 6));
    EXPECT_FALSE(whole.stopped);

    std::atomic<int> asked = 0;
    const LibraryCheck::Result stopped =
        LibraryCheck(library.Root()).Run([&asked] { return ++asked > 3; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_LT(stopped.findings.size(), whole.findings.size());
}

#ifndef Q_OS_WIN
// A folder and a file that cannot be read, checked by a user other than root (who
// reads everything), in a child process.
TEST(LibraryCheckTest, ReportsAFolderAndAFileThatCannotBeRead) {
    TempFolder temp;
    temp.Write("Spel/katt.jpg", CheckFixture::Jpeg(10, 10));
    temp.Write("Spel/katt.wav", WavFixture::Make({}));
    temp.Write("Spel/Låst/hund.jpg", CheckFixture::Jpeg(10, 10));
    const QByteArray root = QFile::encodeName(temp.Path());
    chmod(root, 0755);
    chmod(root + "/Spel", 0755);
    chmod(root + "/Spel/katt.wav", 0644);
    chmod(root + "/Spel/katt.jpg", 0);
    chmod(QFile::encodeName(temp.PathOf("Spel/Låst")), 0);
    const std::optional<QByteArray> out = AsOtherUser::Run(
        [&] { return Summed(LibraryCheck(temp.Path()).Run(), temp.Path()).join('\n').toUtf8(); });
    chmod(QFile::encodeName(temp.PathOf("Spel/Låst")), 0755);
    ASSERT_TRUE(out.has_value()) << "the check failed in its child process";
    EXPECT_EQ(QString::fromUtf8(*out),
              "ERROR Spel/katt.jpg unreadable-file\nERROR Spel/Låst unreadable-folder");
}
#endif

}  // namespace
