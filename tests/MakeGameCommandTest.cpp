#include "PictureFixture.h"
#include "TempFolder.h"
#include "maker/MakeGameCommand.h"
#include "maker/SoundDecoder.h"
#include "maker/SoundTooLong.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTextStream>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>

namespace {

// Decodes a file that holds "tone" as a short stereo tone with silence around it;
// one that holds "long" is a sound of 20 minutes and 5 seconds, refused as the
// decoder refuses one longer than it is allowed; any other file cannot be decoded.
class ToneDecoder : public SoundDecoder {
public:
    Pcm Decode(const QString& path, const Watch& watch) override {
        QFile file(path);
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (content == "long" && watch.longestSeconds > 0 && 1205 > watch.longestSeconds) {
            throw SoundTooLong(path, 1205, watch.longestSeconds);
        }
        if (content != "tone") {
            throw Failure(QStringLiteral("Ljudet \"%1\" kunde inte läsas (trasigt).").arg(path));
        }
        Pcm pcm{{}, 2, 22050};
        for (int i = 0; i < 22050; ++i) {
            const float x = i > 5000 && i < 16000 ? 0.3f * std::sin(i * 0.1f) : 0;
            pcm.samples.insert(pcm.samples.end(), {x, x});
        }
        return pcm;
    }
};

struct Outcome {
    int status;
    QString out;
    QString err;
};

Outcome MakeGame(const QStringList& arguments) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    ToneDecoder decoder;
    const int status =
        MakeGameCommand::Run(arguments.first(), arguments.mid(1), outStream, errStream, decoder);
    return {status, out, err};
}

QString Picture(const TempFolder& dir, const QString& name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = dir.PathOf(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

QString Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name).join('|');
}

TEST(MakeGameCommandTest, MakesAGameWithEverySoundAfterItsPicture) {
    TempFolder dir;
    const QString dog = Picture(dir, QStringLiteral("hund.png"), {2400, 1800});
    const QString cat = Picture(dir, QStringLiteral("Katt bild.bmp"), {200, 100});
    const QString woof = dir.Write(QStringLiteral("voff.mp3"), "tone");
    const QString game = dir.PathOf(QStringLiteral("Mina djur"));
    const Outcome outcome = MakeGame({game, dog, woof, cat});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, QString());
    EXPECT_EQ(Listing(game),
              QStringLiteral("01 hund.jpg|01 hund.wav|02 Katt bild.jpg|none001.wav"));
    EXPECT_EQ(QImage(game + "/01 hund.jpg").size(), QSize(1440, 1080));
    EXPECT_EQ(outcome.out,
              QStringLiteral("01 hund.jpg <- %1\n01 hund.wav <- %2\n02 Katt bild.jpg <- %3\n"
                             "Made the game %4: 2 pictures, 1 sounds.\n")
                  .arg(dog, woof, cat, game));
    // Only the game is new: no temporary folder is left behind.
    EXPECT_EQ(
        QDir(dir.Path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).join('|'),
        QStringLiteral("Mina djur"));
}

TEST(MakeGameCommandTest, NamesAndSkipsWhatCannotBeReadAndMakesTheRest) {
    TempFolder dir;
    const QString dog = Picture(dir, QStringLiteral("hund.png"), {300, 200});
    const QString bad = dir.Write(QStringLiteral("trasig.jpg"), "not a picture");
    const QString tone = dir.Write(QStringLiteral("ton.wav"), "tone");
    const QString broken = dir.Write(QStringLiteral("brus.wav"), "noise");
    const QString whole = dir.Write(QStringLiteral("hela inspelningen.mp3"), "long");
    const QString game = dir.PathOf(QStringLiteral("Spel"));
    const Outcome outcome =
        MakeGame({game, tone, dog, broken, bad, tone, dog, tone, tone, dog, whole});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(Listing(game),
              QStringLiteral("01 hund.jpg|02 hund.jpg|02 hund.wav|03 hund.jpg|none001.wav"));
    for (const QString& expected :
         {QStringLiteral("Skipped: \"%1\": a sound file must follow the picture it belongs to.")
              .arg(tone),
          QStringLiteral("Skipped: Ljudet \"%1\" kunde inte läsas (trasigt).").arg(broken),
          QStringLiteral("Skipped: Bilden \"%1\" kunde inte läsas (").arg(bad),
          QStringLiteral("Skipped: \"%1\": its picture was skipped.").arg(tone),
          QStringLiteral("Skipped: \"%1\": the picture \"%2\" has a sound already (\"%1\").")
              .arg(tone, dog),
          QStringLiteral("Skipped: \"%1\" lasts 20 min 5 s; a picture's sound may last 10 min at "
                         "most.")
              .arg(whole)}) {
        EXPECT_TRUE(outcome.err.contains(expected)) << expected.toStdString() << "\n"
                                                    << outcome.err.toStdString();
    }
    EXPECT_TRUE(outcome.out.endsWith(QStringLiteral(": 3 pictures, 1 sounds, 6 files skipped.\n")))
        << outcome.out.toStdString();
}

TEST(MakeGameCommandTest, MakesNoGameOnATakenNameOrNoReadablePicture) {
    TempFolder dir;
    const QString dog = Picture(dir, QStringLiteral("hund.png"), {300, 200});
    const QString bad = dir.Write(QStringLiteral("trasig.jpg"), "not a picture");
    dir.Write(QStringLiteral("Finns/anteckning.txt"), "kvar");
    const struct {
        QStringList arguments;
        QString err;
    } cases[] = {
        {{dir.PathOf("Finns"), dog},
         QStringLiteral("\"%1\" exists already").arg(dir.PathOf("Finns"))},
        {{dir.PathOf("hund.png"), dog}, "exists already"},
        {{dir.PathOf(".."), dog}, "Ett spel kan inte heta \"..\"."},
        {{dir.PathOf("Nytt"), bad}, "No game made: none of the pictures could be read."},
        {{dir.PathOf("saknas/Nytt"), dog},
         QStringLiteral("No game made: could not make a folder in %1 (No such file or directory).")
             .arg(dir.PathOf("saknas"))},
    };
    const QString before = Listing(dir.Path()) + Listing(dir.PathOf("Finns"));
    for (const auto& c : cases) {
        const Outcome outcome = MakeGame(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(c.err)) << outcome.err.toStdString();
        EXPECT_EQ(outcome.out, QString());
    }
    EXPECT_EQ(Listing(dir.Path()) + Listing(dir.PathOf("Finns")), before);
    EXPECT_FALSE(QFileInfo::exists(dir.PathOf("Nytt")));
}

// Names are the bytes given: a picture and a sound whose names are not UTF-8 (read
// as the program reads such names on disk) are found. A name too long for the
// file system once numbered is cut short, and told, and the rest go on.
TEST(MakeGameCommandTest, NamesAreTheBytesGivenAndOneTooLongIsCutShort) {
    TempFolder dir;
    const QByteArray folder = QFile::encodeName(dir.Path());
    const QByteArray picture = folder + "/bad\xff\xfename.png";
    const QByteArray sound = folder + "/l\xe5t.wav";
    QFile file;
    for (const auto& [path, bytes] :
         {std::pair{picture, PictureFixture::Encoded(QImage(40, 30, QImage::Format_RGB32), "PNG")},
          std::pair{sound, QByteArray("tone")}}) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << path.toStdString();
        ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
        ::close(fd);
    }
    const QString title = QString(251, QLatin1Char('a'));
    const QString longName = Picture(dir, title + ".png", {40, 30});
    const QString game = dir.PathOf(QStringLiteral("Spel"));
    const Outcome outcome = MakeGame(
        {game, FileSystem::NameFromBytes(picture), FileSystem::NameFromBytes(sound), longName});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, QString());
    const QString cut = QStringLiteral("02 ") + QString(248, QLatin1Char('a')) + ".jpg";
    EXPECT_EQ(Listing(game).toStdString(),
              (QString::fromUtf8("01 bad\u00ff\u00fename.jpg|01 bad\u00ff\u00fename.wav|") + cut +
               "|none001.wav")
                  .toStdString());
    EXPECT_TRUE(outcome.out.contains(QStringLiteral("Shortened \"%1\" to \"%2\": a name may have "
                                                    "255 bytes.")
                                         .arg(title, QString(248, QLatin1Char('a')))))
        << outcome.out.toStdString();
}

// A picture name the player's pairing rule would keep from its sound is changed,
// and told.
TEST(MakeGameCommandTest, ANameThatWouldNotPairIsChangedAndTold) {
    TempFolder dir;
    const QString picture = Picture(dir, QStringLiteral("jpgbild.png"), {40, 30});
    const QString tone = dir.Write(QStringLiteral("ton.wav"), "tone");
    const QString game = dir.PathOf(QStringLiteral("Spel"));
    const Outcome outcome = MakeGame({game, picture, tone});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_EQ(Listing(game), QStringLiteral("01 jpegbild.jpg|01 jpegbild.wav|none001.wav"));
    EXPECT_TRUE(outcome.out.contains(
        QStringLiteral("Renamed \"jpgbild\" to \"jpegbild\": the player finds a picture's sound "
                       "by the first \"jpg\" of its name.")))
        << outcome.out.toStdString();
}

}  // namespace
