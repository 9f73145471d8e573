#include "CheckFixture.h"
#include "TempFolder.h"
#include "WavFixture.h"
#include "app/CommandLine.h"
#include "app/CommandModes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <gtest/gtest.h>
#include <cstdio>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

struct Outcome {
    int status;
    QString out;
    QString err;
};

Outcome RunCheck(const QStringList& arguments) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const CommandLine line(QStringList{"pomilo"} + arguments, CommandModes::All());
    const int status = line.Answer(outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

QByteArray Jpeg() {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// A JPEG whose headers are whole but that lacks its quantization tables, so only
// decoding it finds the fault.
QByteArray JpegWithoutTables() {
    QByteArray bytes = Jpeg();
    for (qsizetype at = bytes.indexOf("\xFF\xDB"); at >= 0; at = bytes.indexOf("\xFF\xDB")) {
        const int length = (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]);
        bytes.remove(at, 2 + length);
    }
    return bytes;
}

TEST(CheckCommandTest, PrintsALinePerFindingAndASummaryAndExitsOneOnAnError) {
    const CheckFixture library;
    const Outcome outcome = RunCheck({"--check", library.Root()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.err.isEmpty());
    const QStringList lines = outcome.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), CheckFixture::Expected().size() + 1);
    EXPECT_EQ(lines[0].toStdString(), QStringLiteral("ERROR %1: link points nowhere")
                                          .arg(library.PathOf("Fel/borta.jpg"))
                                          .toStdString());
    EXPECT_TRUE(lines.contains(QStringLiteral("ERROR %1: cannot be decoded: JPEG error #53")
                                   .arg(library.PathOf("Fel/trasig.jpg"))));
    EXPECT_EQ(lines.last().toStdString(),
              "Checked 6 folders and 23 files: 5 errors, 8 warnings, 5 notes.");
}

TEST(CheckCommandTest, ExitStatus) {
    TempFolder good;
    good.Write("Spel/katt.jpg", Jpeg());
    good.Write("Spel/katt.wav", WavFixture::Make({}));
    good.Write("Spel/hund.jpg", Jpeg());  // a note only
    const struct {
        QStringList arguments;
        int status;
        const char* err;
    } cases[] = {
        {{"--check", good.Path()}, 0, ""},
        {{"--deep", "--check", good.Path(), "--json"}, 0, ""},
        {{"--check", good.PathOf("missing")}, 2, "is not a folder"},
        {{"--check"}, 2, "usage: pomilo --check DIR [--json] [--deep]"},
        {{"--check", good.Path(), "--fast"}, 2, "usage:"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunCheck(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(c.err))) << outcome.err.toStdString();
        EXPECT_EQ(outcome.out.isEmpty(), c.status == 2) << outcome.out.toStdString();
    }
}

TEST(CheckCommandTest, JsonHoldsTheSameFindings) {
    const CheckFixture library;
    const Outcome outcome = RunCheck({"--check", library.Root(), "--json"});
    EXPECT_EQ(outcome.status, 1);
    const QJsonObject report = QJsonDocument::fromJson(outcome.out.toUtf8()).object();
    EXPECT_EQ(report["errors"].toInt(), 5);
    EXPECT_EQ(report["warnings"].toInt(), 8);
    EXPECT_EQ(report["notes"].toInt(), 5);
    EXPECT_EQ(report["files"].toInt(), 23);
    EXPECT_EQ(report["folders"].toInt(), 6);
    const QJsonArray findings = report["findings"].toArray();
    ASSERT_EQ(findings.size(), CheckFixture::Expected().size());
    const QJsonObject first = findings[0].toObject();
    EXPECT_EQ(first["severity"].toString(), "ERROR");
    EXPECT_EQ(first["path"].toString(), library.PathOf("Fel/borta.jpg"));
    EXPECT_EQ(first["folder"].toString(), library.PathOf("Fel"));
    EXPECT_EQ(first["code"].toString(), "broken-link");
    EXPECT_EQ(first["message"].toString(), "link points nowhere");
    QStringList lines;
    for (const QJsonValue& finding : findings) {
        lines.append(finding["severity"].toString() + ' ' +
                     QDir(library.Root()).relativeFilePath(finding["path"].toString()) + ' ' +
                     finding["code"].toString());
    }
    EXPECT_EQ(lines.join('\n').toStdString(), CheckFixture::Expected().join('\n').toStdString());

    // Without a finding, still one document.
    TempFolder clean;
    clean.Write("Spel/katt.jpg", Jpeg());
    clean.Write("Spel/katt.wav", WavFixture::Make({}));
    clean.Write("Spel/none001.wav", WavFixture::Make({}));
    const Outcome none = RunCheck({"--check", clean.Path(), "--json"});
    QJsonParseError error;
    const QJsonObject empty = QJsonDocument::fromJson(none.out.toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << none.out.toStdString();
    EXPECT_TRUE(empty["findings"].isArray());
    EXPECT_TRUE(empty["findings"].toArray().isEmpty());
    EXPECT_EQ(empty["files"].toInt(), 3);
    EXPECT_EQ(empty["notes"].toInt(), 0);
}

// Each finding keeps to its line whatever its name holds: a control character is
// written as an escape.
TEST(CheckCommandTest, ControlCharactersOfANameAreEscapedInTheText) {
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"tab\tnamn", "tab\\tnamn"},
        {"rad\nbryt", "rad\\nbryt"},
        {"vagn\rretur", "vagn\\rretur"},
        {"klocka\x07", "klocka\\x07"},
        // "röd": the literal is split so that the d is not read as part of \xB6.
        {"\x1b[31mr\xC3\xB6"
         "d",
         "\\x1b[31mr\xC3\xB6"
         "d"},
        {"del\x7F", "del\\x7f"},
    };
    TempFolder temp;
    QStringList expected;
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        temp.Write(name + ".jpg", Jpeg());
        expected.append(
            QStringLiteral("INFO %1/%2.jpg: picture has no sound of the same name (%2.wav)")
                .arg(temp.Path(), QString::fromUtf8(c.written)));
    }
    expected.sort();
    const Outcome outcome = RunCheck({"--check", temp.Path()});
    QStringList lines = outcome.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeLast().toStdString(),
              "Checked 1 folder and 6 files: 0 errors, 0 warnings, 7 notes.");
    lines.removeFirst();  // the folder's stop sound
    lines.sort();
    EXPECT_EQ(lines.join('\n').toStdString(), expected.join('\n').toStdString());
}

#ifndef Q_OS_WIN
// A script turns "path_bytes" and "folder_bytes" back into the bytes on the disk,
// which are not UTF-8 and read as Windows-1252 in "path" and "folder".
TEST(CheckCommandTest, JsonGivesTheBytesOfAPathThatIsNotUtf8) {
    const CheckFixture library;
    const QByteArray folder = QFile::encodeName(library.PathOf("Fel"));
    const QByteArray windowsFile = folder + "/b\xF6ll.jpg";
    ASSERT_EQ(rename(QFile::encodeName(library.PathOf("Fel/ensam.jpg")), windowsFile), 0);
    const Outcome outcome = RunCheck({"--check", library.Root(), "--json"});
    unlink(windowsFile.constData());
    // The bytes of "path_bytes" and "folder_bytes", "-" where there is none, by the
    // code and relative path of each finding.
    auto bytesOf = [](const QJsonValue& finding, const char* key) {
        return finding.toObject().contains(key)
                   ? QByteArray::fromBase64(finding[key].toString().toLatin1())
                   : QByteArray("-");
    };
    QHash<QString, std::pair<QByteArray, QByteArray>> bytes;
    for (const QJsonValue& finding :
         QJsonDocument::fromJson(outcome.out.toUtf8())["findings"].toArray()) {
        bytes.insert(finding["code"].toString() + ' ' +
                         QDir(library.Root()).relativeFilePath(finding["path"].toString()),
                     {bytesOf(finding, "path_bytes"), bytesOf(finding, "folder_bytes")});
    }
    const QString windows = QString::fromUtf8("Fel/b\xC3\xB6ll.jpg");
    using Bytes = std::pair<QByteArray, QByteArray>;
    EXPECT_EQ(bytes.value("name-encoding " + windows), Bytes(windowsFile, "-"));
    EXPECT_EQ(bytes.value("picture-without-sound " + windows), Bytes(windowsFile, "-"));
    EXPECT_EQ(bytes.value(QString::fromUtf8("name-encoding \xC3\x84pple")),
              Bytes(library.WindowsFolder(), library.WindowsFolder()));
    EXPECT_EQ(bytes.value("broken-link Fel/borta.jpg"), Bytes("-", "-"));
}
#endif

TEST(CheckCommandTest, OnlyTheDeepCheckDecodesAPictureWithWholeHeaders) {
    TempFolder temp;
    temp.Write("tom.jpg", JpegWithoutTables());
    temp.Write("tom.wav", WavFixture::Make({}));
    EXPECT_EQ(RunCheck({"--check", temp.Path()}).status, 0);
    const Outcome deep = RunCheck({"--check", temp.Path(), "--deep"});
    EXPECT_EQ(deep.status, 1);
    EXPECT_TRUE(deep.out.startsWith(QStringLiteral("ERROR %1: cannot be decoded: JPEG error #53\n")
                                        .arg(temp.PathOf("tom.jpg"))))
        << deep.out.toStdString();
}

}  // namespace
