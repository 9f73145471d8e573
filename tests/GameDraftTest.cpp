#include "CaughtFailure.h"
#include "TempFolder.h"
#include "maker/GameDraft.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The files of a folder with their content, hidden ones too, one a line, sorted.
QString Contents(const QString& folder) {
    QStringList lines;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(dir.filePath(name));
        lines.append(name + '=' +
                     (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                     : QStringLiteral("<dir>")));
    }
    return lines.join('\n');
}

QStringList Titles(const GameDraft& draft) {
    QStringList titles;
    for (const GameDraft::Picture& picture : draft.Pictures()) {
        titles.append(picture.title + (picture.HasSound() ? "+ljud" : ""));
    }
    return titles;
}

// A new game of pictures given as bytes, each with a sound when one is named.
GameDraft NewGame(const QString& library,
                  const std::vector<std::pair<const char*, const char*>>& pictures) {
    GameDraft draft(library);
    for (const auto& [title, sound] : pictures) {
        const int id = draft.AddConverting(QStringLiteral("/foton/%1.heic").arg(title));
        draft.Converted(id, QByteArray("JPEG ") + title);
        if (sound != nullptr) {
            draft.SetSound(draft.IndexOf(id), sound);
        }
    }
    return draft;
}

}  // namespace

TEST(GameDraftTest, AGameMadeByHandOpensInPlayOrderAndSavesNumberedKeepingWhatItDidNotMake) {
    TempFolder library;
    library.Write("Djur/Katt.JPG", "KATT");
    library.Write("Djur/hund.bmp", "HUND");
    library.Write("Djur/HUND.WAV", "VOFF");
    library.Write("Djur/ko.jpg", "KO");
    library.Write("Djur/ko.wav", "MU");
    library.Write("Djur/ensam.wav", "ENSAM");
    library.Write("Djur/notes.txt", "anteckning");
    library.Write("Djur/extra/bild.png", "PNG");
    const ino_t cow = library.Inode("Djur/ko.jpg");

    GameDraft draft = GameDraft::Open(library.PathOf("Djur"));
    EXPECT_EQ(draft.SavedName(), "Djur");
    EXPECT_EQ(Titles(draft), QStringList({"hund+ljud", "Katt", "ko+ljud"}));
    EXPECT_FALSE(draft.Modified());

    draft.Move(2, 0);  // ko first
    draft.Rename(1, QString::fromUtf8("Hunden Åke"));
    draft.Remove(2);  // Katt goes
    EXPECT_TRUE(draft.Modified());
    draft.Save("Djur");

    EXPECT_EQ(Contents(library.PathOf("Djur")).toStdString(),
              QString::fromUtf8("01 ko.jpg=KO\n01 ko.wav=MU\n02 Hunden Åke.bmp=HUND\n"
                                "02 Hunden Åke.wav=VOFF\nensam.wav=ENSAM\nextra=<dir>\n"
                                "notes.txt=anteckning")
                  .toStdString());
    EXPECT_EQ(Contents(library.PathOf("Djur/extra")), "bild.png=PNG");
    // The unchanged picture is the same file under its new name, never written again.
    EXPECT_EQ(library.Inode("Djur/01 ko.jpg"), cow);
    // The draft is now the saved game, ready to be changed again.
    EXPECT_FALSE(draft.Modified());
    EXPECT_EQ(Titles(draft), QStringList({"ko+ljud", QString::fromUtf8("Hunden Åke+ljud")}));
    EXPECT_EQ(draft.Pictures()[0].source, library.PathOf("Djur/01 ko.jpg"));
}

TEST(GameDraftTest, ANewGameSavesItsConvertedPicturesAndSoundsInTheStripsOrder) {
    TempFolder library;
    GameDraft draft = NewGame(library.Path(), {{"Hund", "VOFF"}, {"Katt", nullptr}});
    // A picture that failed to convert goes; one still converting stops a save.
    const int failing = draft.AddConverting("/foton/trasig.png");
    const int slow = draft.AddConverting("/foton/stor.jpg");
    draft.Failed(failing);
    EXPECT_TRUE(draft.Converting());
    EXPECT_FALSE(CaughtFailure::Of([&] { draft.Save("Husdjur"); }).isEmpty());
    EXPECT_FALSE(QDir(library.PathOf("Husdjur")).exists());
    draft.Remove(draft.IndexOf(slow));
    // A result for a picture removed meanwhile changes nothing.
    draft.Converted(slow, "SENT");
    EXPECT_EQ(Titles(draft), QStringList({"Hund+ljud", "Katt"}));

    draft.Move(0, 1);
    draft.Save("Husdjur");
    EXPECT_EQ(Contents(library.PathOf("Husdjur")),
              "01 Katt.jpg=JPEG Katt\n02 Hund.jpg=JPEG Hund\n02 Hund.wav=VOFF");
    EXPECT_EQ(draft.SavedName(), "Husdjur");
}

TEST(GameDraftTest, TitlesAndSoundsChangeOnlyByRules) {
    TempFolder library;
    GameDraft draft = NewGame(library.Path(), {{"Hund", "VOFF"}});
    for (const char* bad : {"", "   ", "a/b", "rad\nbrytning"}) {
        EXPECT_FALSE(CaughtFailure::Of([&] { draft.Rename(0, QString::fromUtf8(bad)); }).isEmpty())
            << bad;
    }
    EXPECT_FALSE(CaughtFailure::Of([&] { draft.Rename(5, "Katt"); }).isEmpty());
    EXPECT_EQ(Titles(draft), QStringList({"Hund+ljud"}));
    // A "jpg" in a title would make the player look for the wrong sound.
    draft.Rename(0, "  jpg-bild  ");
    draft.RemoveSound(0);
    draft.SetSound(0, "NYTT");
    EXPECT_EQ(draft.Files()[0].name, "01 jpeg-bild.jpg");
    EXPECT_EQ(draft.Files()[1].name, "01 jpeg-bild.wav");
    EXPECT_EQ(draft.Files()[1].bytes, "NYTT");
    draft.RemoveSound(0);
    EXPECT_EQ(draft.Files().size(), 1U);
    EXPECT_FALSE(CaughtFailure::Of([&] { GameDraft(library.Path()).Save("Tomt"); }).isEmpty());
}

TEST(GameDraftTest, ANameThatIsTakenIsReplacedOnlyWhenAskedAndKeepsThatFoldersOtherFiles) {
    TempFolder library;
    library.Write("Djur/a.jpg", "A");
    library.Write("Djur/a.wav", "AA");
    library.Write("Djur/notes.txt", "anteckning");
    GameDraft draft = NewGame(library.Path(), {{"Hund", "VOFF"}});

    const QString refused = CaughtFailure::Of([&] { draft.Save("Djur"); });
    EXPECT_TRUE(refused.contains("Djur")) << refused.toStdString();
    EXPECT_EQ(Contents(library.PathOf("Djur")), "a.jpg=A\na.wav=AA\nnotes.txt=anteckning");
    EXPECT_TRUE(draft.Modified());

    draft.Save("Djur", true);
    EXPECT_EQ(Contents(library.PathOf("Djur")),
              "01 Hund.jpg=JPEG Hund\n01 Hund.wav=VOFF\nnotes.txt=anteckning");
}

TEST(GameDraftTest, ASaveThatFailsLeavesTheLibraryAndTheDraftAsTheyWere) {
    TempFolder library;
    library.Write("Djur/a.jpg", "A");
    library.Write("Djur/b.jpg", "B");
    GameDraft draft = GameDraft::Open(library.PathOf("Djur"));
    draft.Rename(0, "Apa");
    // A picture of the game is taken away behind the maker's back.
    QFile::rename(library.PathOf("Djur/b.jpg"), library.PathOf("b.jpg"));
    const QString failure = CaughtFailure::Of([&] { draft.Save("Djur"); });
    EXPECT_TRUE(failure.contains("02 b.jpg")) << failure.toStdString();
    EXPECT_EQ(Contents(library.PathOf("Djur")), "a.jpg=A");
    EXPECT_EQ(Contents(library.Path()), "Djur=<dir>\nb.jpg=B");
    EXPECT_TRUE(draft.Modified());

    QFile::rename(library.PathOf("b.jpg"), library.PathOf("Djur/b.jpg"));
    draft.Save("Djur");
    EXPECT_EQ(Contents(library.PathOf("Djur")), "01 Apa.jpg=A\n02 b.jpg=B");
}
