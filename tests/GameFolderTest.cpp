#include "TempFolder.h"
#include "maker/GameFolder.h"
#include "maker/GameName.h"
#include "library/GameFiles.h"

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
TEST(GameNameTest, NumberedNamesSortInStripOrderAndPairByThePlayersRule) {
    for (const int count : {3, 12, 150}) {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            names.append(GameName::Numbered(
                             i, count, i % 2 ? QStringLiteral("Ägg") : QStringLiteral("hund")) +
                         QStringLiteral(".jpg"));
        }
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        EXPECT_EQ(sorted, names) << count;
    }
    EXPECT_EQ(GameName::Numbered(0, 5, QStringLiteral("Hund")), QStringLiteral("01 Hund"));
    EXPECT_EQ(GameName::Numbered(99, 100, QStringLiteral("Hund")), QStringLiteral("100 Hund"));
    EXPECT_EQ(GameName::Numbered(0, 100, QStringLiteral("Hund")), QStringLiteral("001 Hund"));
    for (const char* title : {"Hund", "Min jpg-bild", "JPGX", "bmp"}) {
        const QString picture = GameName::Numbered(0, 1, QString::fromUtf8(title)) + ".jpg";
        EXPECT_EQ(GameFiles::SoundOf(picture), GameName::SoundOf(picture).toLower()) << title;
    }
    EXPECT_EQ(GameName::SoundOf(QStringLiteral("01 Hund.jpg")), QStringLiteral("01 Hund.wav"));
    EXPECT_EQ(GameName::TitleOf(QStringLiteral("01 Hund.jpg")), QStringLiteral("Hund"));
    EXPECT_EQ(GameName::TitleOf(QStringLiteral("Hund.jpg")), QStringLiteral("Hund"));
    EXPECT_EQ(GameName::TitleOf(QStringLiteral("2024.jpg")), QStringLiteral("2024"));
    EXPECT_EQ(GameName::TitleOf(QStringLiteral("12 .jpg")), QStringLiteral("12 "));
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
    QStringList others = game.others;
    others.sort();
    EXPECT_EQ(others.join(' '), QStringLiteral(".hidden lost.wav notes.txt sub"));

    EXPECT_TRUE(GameFolder::Open(dir.PathOf(QStringLiteral("missing"))).pictures.empty());
}

}  // namespace
