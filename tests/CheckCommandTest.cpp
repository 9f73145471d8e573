#include "CheckFixture.h"
#include "TempFolder.h"
#include "WavFixture.h"
#include "check/CheckCommand.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <gtest/gtest.h>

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
    const int status = CheckCommand::Run(QStringList{"pomilo"} + arguments, outStream, errStream);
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
              "Checked 6 folders and 22 files: 5 errors, 8 warnings, 3 notes.");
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
    EXPECT_EQ(report["notes"].toInt(), 3);
    EXPECT_EQ(report["folders"].toInt(), 6);
    const QJsonArray findings = report["findings"].toArray();
    ASSERT_EQ(findings.size(), CheckFixture::Expected().size());
    const QJsonObject first = findings[0].toObject();
    EXPECT_EQ(first["severity"].toString(), "ERROR");
    EXPECT_EQ(first["path"].toString(), library.PathOf("Fel/borta.jpg"));
    EXPECT_EQ(first["folder"].toString(), library.PathOf("Fel"));
    EXPECT_EQ(first["code"].toString(), "broken-link");
    EXPECT_EQ(first["message"].toString(), "link points nowhere");
}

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
