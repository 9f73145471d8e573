#include "TempFolder.h"
#include "library/GameFiles.h"
#include "maker/GameFolder.h"
#include "maker/GameName.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(GameNameTest, RefusesWhatCannotNameAFolderWithASwedishMessage) {
    for (const char* good : {"Djur", "Frukt och bär", "Åsa Ölund", " Mer! ", "..x", "a.b"}) {
        EXPECT_EQ(GameName::Problem(QString::fromUtf8(good)), QString()) << good;
    }
    const struct {
        const char* name;
        const char* message;
    } bad[] = {
        {"", "Spelet behöver ett namn."},
        {"   ", "Spelet behöver ett namn."},
        {".", "Ett spel kan inte heta \".\"."},
        {"..", "Ett spel kan inte heta \"..\"."},
        {"Djur/Katt", "Namnet får inte innehålla \"/\"."},
        {"Djur\nKatt", "Namnet får inte innehålla styrtecken (som radbrytning eller tabb)."},
        {"Djur\tKatt", "Namnet får inte innehålla styrtecken (som radbrytning eller tabb)."},
        {"Djur\x7f", "Namnet får inte innehålla styrtecken (som radbrytning eller tabb)."},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(GameName::Problem(QString::fromUtf8(c.name)), QString::fromUtf8(c.message))
            << c.name;
    }
}

// The numbers sort in the strip's order in the player's own sorted list, and the
// player finds each picture's sound by its own rule.
TEST(GameNameTest, PictureNamesSortInStripOrderAndPairByThePlayersRule) {
    for (const int count : {3, 12, 150}) {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            names.append(GameName::PictureName(
                i, count, i % 2 ? QStringLiteral("Ägg") : QStringLiteral("hund"), ".jpg"));
        }
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        EXPECT_EQ(sorted, names) << count;
    }
    const struct {
        int index;
        int count;
        const char* title;
        const char* extension;
        const char* name;
    } cases[] = {
        {0, 5, "Hund", ".jpg", "01 Hund.jpg"},
        {99, 100, "Hund", ".jpg", "100 Hund.jpg"},
        {0, 100, "Hund", ".jpg", "001 Hund.jpg"},
        {0, 1, "Min jpg-bild", ".jpg", "01 Min jpeg-bild.jpg"},
        {0, 1, "bmp-bild", ".bmp", "01 bitmap-bild.bmp"},
        {0, 1, "bmp-bild", ".jpg", "01 bmp-bild.jpg"},
        {0, 1, "foto.jpg", ".bmp", "01 foto.jpeg.bmp"},
    };
    for (const auto& c : cases) {
        const QString name = GameName::PictureName(c.index, c.count, QString::fromUtf8(c.title),
                                                   QString::fromUtf8(c.extension));
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.title;
        EXPECT_TRUE(GameFiles::Pairs(name)) << c.title;
    }
    EXPECT_EQ(GameName::TitleOf(QStringLiteral("01 Hund.jpg")), QStringLiteral("Hund"));
    EXPECT_EQ(GameName::TitleOf(QStringLiteral("Hund.jpg")), QStringLiteral("Hund"));
    EXPECT_EQ(GameName::TitleOf(QStringLiteral("2024.jpg")), QStringLiteral("2024"));
    EXPECT_EQ(GameName::TitleOf(QStringLiteral("12 .jpg")), QStringLiteral("12 "));
}

// A title too long for the file system is cut at the end of a character, keeping
// the number and the extension; the sound's name fits as well.
TEST(GameNameTest, ATitleTooLongForTheFileSystemIsCutAtACharacter) {
    const QString accent = QString::fromUtf8("e\xCC\x81");  // e and a combining acute
    const struct {
        QString title;
        QString start;
    } cases[] = {
        {QString(300, QLatin1Char('a')), QStringLiteral("07 aaa")},
        {QString::fromUtf8("å").repeated(200), QString::fromUtf8("07 ååå")},
        {accent.repeated(100), QStringLiteral("07 ") + accent},
        {QString::fromUtf8("\xF0\x9F\x90\xB6").repeated(80),
         QString::fromUtf8("07 \xF0\x9F\x90\xB6")},
        {QStringLiteral("jpg").repeated(100), QStringLiteral("07 jpeg")},
    };
    for (const auto& c : cases) {
        const QString name = GameName::PictureName(6, 12, c.title, QStringLiteral(".jpg"));
        const QByteArray bytes = QFile::encodeName(name);
        EXPECT_LE(bytes.size(), GameName::kNameMax) << c.title.toStdString();
        EXPECT_GT(bytes.size(), GameName::kNameMax - 4) << c.title.toStdString();
        EXPECT_TRUE(name.startsWith(c.start)) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".jpg"))) << name.toStdString();
        EXPECT_TRUE(GameFiles::Pairs(name)) << name.toStdString();
        // Whole characters only: no half of a pair, no accent without its letter.
        const QString title = GameName::TitleOf(name);
        EXPECT_TRUE(c.title.startsWith(title) || c.title.contains(QStringLiteral("jpg")))
            << name.toStdString();
        EXPECT_FALSE(title.back().isHighSurrogate()) << name.toStdString();
        if (c.title.startsWith(accent)) {
            EXPECT_EQ(title.size() % 2, 0) << name.toStdString();
        }
        EXPECT_LE(QFile::encodeName(GameFiles::SoundFileOf(name)).size(), GameName::kNameMax);
    }
    EXPECT_EQ(GameName::Fitted(QStringLiteral("kort"), QStringLiteral(" (2).txt")),
              QStringLiteral("kort"));
}

// A folder made by hand: mixed case, both kinds of picture, a sound without a
// picture, a picture without a sound, notes and a sub-folder.
TEST(GameFolderTest, OpensAFolderMadeByHandInPlayOrderWithPairedSounds) {
    TempFolder dir;
    for (const char* name : {"katt.JPG", "Katt.wav", "apa.bmp", "APA.WAV", "Bil.jpg", "hund.jpg",
                             "hund.wav", "lost.wav", "notes.txt", ".hidden", "sub/x.jpg"}) {
        dir.Write(QString::fromUtf8(name), "x");
    }
    const GameFolder game = GameFolder::Open(dir.Path());
    QStringList seen;
    for (const GameFolder::Picture& p : game.pictures) {
        seen.append(p.picture + '=' + p.sound);
    }
    EXPECT_EQ(seen.join(' '),
              QStringLiteral("apa.bmp=APA.WAV Bil.jpg= hund.jpg=hund.wav katt.JPG=Katt.wav"));
    EXPECT_TRUE(GameFolder::Open(dir.PathOf(QStringLiteral("missing"))).pictures.empty());
}

// Pictures in formats the maker converts stand among the listed ones as the player
// sorts names; a picture without the player's sound takes one of its own name
// when only one fits and no other picture wants it. The sound of the picture
// choice's advance belongs to no picture.
TEST(GameFolderTest, TakesPicturesItConvertsAndSoundsOfAPicturesOwnName) {
    TempFolder dir;
    for (const char* name :
         {"Boll.png",  "Boll.mp3",     "apa.jpg",   "Cykel.HEIC", "Docka.webp",  "Docka.wav",
          "Docka.ogg", "Får.gif",      "Får.flac",  "Får.opus",   "jpgbild.jpg", "jpgbild.wav",
          "Gris.jpg",  "Gris.tiff",    "Gris.wav",  "Gris.m4a",   "none001.jpg", "none001.wav",
          "Häst.bmp",  "Häst.aac",     "Igel.jpeg", "Igel.mp3",   "Igel.tif",    "musik.mp3",
          "film.mp4",  "sub.png/x.jpg"}) {
        dir.Write(QString::fromUtf8(name), "x");
    }
    const GameFolder game = GameFolder::Open(dir.Path());
    QStringList seen;
    for (const GameFolder::Picture& p : game.pictures) {
        seen.append(p.picture + '=' + p.sound);
    }
    EXPECT_EQ(
        seen.join(' ').toStdString(),
        QString::fromUtf8("apa.jpg= Boll.png=Boll.mp3 Cykel.HEIC= Docka.webp=Docka.wav Får.gif= "
                          "Gris.jpg=Gris.wav Gris.tiff= Häst.bmp=Häst.aac Igel.jpeg= Igel.tif= "
                          "jpgbild.jpg=jpgbild.wav none001.jpg=")
            .toStdString());
}

}  // namespace
