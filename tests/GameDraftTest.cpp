#include "CaughtFailure.h"
#include "TempFolder.h"
#include "maker/GameDraft.h"
#include "platform/WavHeader.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The files of a folder with their content, hidden ones too, one a line, sorted; a
// silent sound of the picture choice's advance as "<tyst>".
QString Contents(const QString& folder) {
    QStringList lines;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(dir.filePath(name));
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : "<dir>";
        lines.append(name + '=' +
                     (content == GameSave::SilentStopSound() ? QStringLiteral("<tyst>")
                                                             : QString::fromUtf8(content)));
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

// Writes the files `files`, each a path in `folder` and its content.
void Fill(const TempFolder& folder,
          std::initializer_list<std::pair<const char*, QByteArray>> files) {
    for (const auto& [path, content] : files) {
        folder.Write(QString::fromUtf8(path), content);
    }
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
                                "none001.wav=<tyst>\nnotes.txt=anteckning")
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
              "01 Katt.jpg=JPEG Katt\n02 Hund.jpg=JPEG Hund\n02 Hund.wav=VOFF\nnone001.wav=<tyst>");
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
              "01 Hund.jpg=JPEG Hund\n01 Hund.wav=VOFF\nnone001.wav=<tyst>\nnotes.txt=anteckning");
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
    EXPECT_EQ(Contents(library.PathOf("Djur")), "01 Apa.jpg=A\n02 b.jpg=B\nnone001.wav=<tyst>");
}

// Files that come into the folder while the maker has the game open are never
// lost: the save takes the folder as it is then. One whose name the save needs,
// or that would pair with a picture of the game, keeps another name, and the save
// says so.
TEST(GameDraftTest, FilesThatCameMeanwhileComeAlongUnderTheirNamesOrAFreeOne) {
    for (const char* saveAs : {"Djur", "Mina djur"}) {
        TempFolder library;
        // With a sound of no picture when the game is opened.
        Fill(library, {{"Djur/a.jpg", "A"}, {"Djur/b.jpg", "B"}, {"Djur/02 b.wav", "GAMMAL"}});
        GameDraft draft = GameDraft::Open(library.PathOf("Djur"));
        Fill(library, {{"Djur/foto.jpg", "FOTO"},
                       {"Djur/anteckning.txt", "läs mig"},
                       {"Djur/.dold", "dold"},
                       {"Djur/nytt/inne.txt", "inne"},
                       {"Djur/01 Apa.JPG", "SENT"}});
        draft.Rename(0, "Apa");
        const QStringList notes = draft.Save(saveAs);

        EXPECT_EQ(Contents(library.PathOf(saveAs)).toStdString(),
                  QString::fromUtf8(".dold=dold\n01 Apa (2).JPG=SENT\n01 Apa.jpg=A\n"
                                    "02 b (2).wav=GAMMAL\n02 b.jpg=B\nanteckning.txt=läs mig\n"
                                    "foto.jpg=FOTO\nnone001.wav=<tyst>\nnytt=<dir>")
                      .toStdString())
            << saveAs;
        EXPECT_EQ(Contents(library.PathOf(QString::fromUtf8(saveAs) + "/nytt")), "inne.txt=inne");
        EXPECT_EQ(notes,
                  QStringList({"Filen \"01 Apa.JPG\" heter nu \"01 Apa (2).JPG\": spelet behövde "
                               "dess namn.",
                               "Filen \"02 b.wav\" heter nu \"02 b (2).wav\": spelet behövde dess "
                               "namn."}))
            << saveAs;
        EXPECT_EQ(
            QDir(library.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({QString::fromUtf8(saveAs)}));
        // The picture the file came as is in the game now, as it would be in play.
        EXPECT_EQ(Titles(draft), QStringList({"Apa (2)", "Apa", "b", "foto"})) << saveAs;
    }
}

// The saved game's pictures keep their ids, whatever their place; a picture that
// came into the folder meanwhile gets an id no picture had.
TEST(GameDraftTest, ASaveKeepsThePicturesIdsAndGivesAPictureThatCameANewOne) {
    TempFolder library;
    Fill(library, {{"Djur/a.jpg", "A"}, {"Djur/b.jpg", "B"}});
    GameDraft draft = GameDraft::Open(library.PathOf("Djur"));
    const int added = draft.AddConverting(QStringLiteral("/foton/c.heic"));
    draft.Converted(added, "C");
    draft.Remove(draft.IndexOf(added));
    const int c = draft.AddConverting(QStringLiteral("/foton/c.heic"));
    draft.Converted(c, "C");
    draft.Move(2, 0);
    std::vector<int> before;
    for (const GameDraft::Picture& picture : draft.Pictures()) {
        before.push_back(picture.id);
    }
    Fill(library, {{"Djur/00 kom.jpg", "KOM"}});
    draft.Save("Djur");

    ASSERT_EQ(Titles(draft), QStringList({"kom", "c", "a", "b"}));
    const auto& pictures = draft.Pictures();
    EXPECT_EQ(std::vector<int>({pictures[1].id, pictures[2].id, pictures[3].id}), before);
    for (int id : {before[0], before[1], before[2], added}) {
        EXPECT_NE(pictures[0].id, id);
    }
    EXPECT_GT(pictures[0].id, 0);
}

// Closing would lose a change of the draft, a picture's name typed and not yet
// taken, or a name typed for a game that has pictures.
TEST(GameDraftTest, WhatClosingWouldLose) {
    TempFolder library;
    Fill(library, {{"Djur/a.jpg", "A"}});
    const GameDraft opened = GameDraft::Open(library.PathOf("Djur"));
    GameDraft renamed = opened;
    renamed.Rename(0, "b");
    const GameDraft empty(library.Path());
    const struct {
        const GameDraft* draft;
        int index;
        const char* title;
        const char* name;
        bool unsaved;
    } cases[] = {
        {&opened, 0, "a", "Djur", false},  {&opened, 0, " a ", " Djur ", false},
        {&opened, 0, "ab", "Djur", true},  {&opened, 0, "a", "Katter", true},
        {&opened, -1, "x", "Djur", false}, {&renamed, 0, "b", "Djur", true},
        {&empty, -1, "", "Katter", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.draft->Unsaved(c.index, c.title, c.name), c.unsaved)
            << c.index << " " << c.title << " " << c.name;
    }
}

TEST(GameDraftTest, APicturesFileIsFoundAmongTheGamesFilesByItsPlace) {
    const std::vector<GameSave::File> files = {
        {"01 a.jpg", {}, "A"}, {"01 a.wav", {}, "RIFF"}, {"02 b.bmp", {}, "BM"}};
    EXPECT_EQ(GameDraft::PictureFile(files, 0), "01 a.jpg");
    EXPECT_EQ(GameDraft::PictureFile(files, 1), "02 b.bmp");
    EXPECT_EQ(GameDraft::PictureFile(files, 2), QString());
}

// A save that was killed leaves its marked work folder; the next save into the
// library removes it, and an empty one, but nothing that is not plainly its own:
// a folder in use, one without a mark, a link.
TEST(GameDraftTest, TheNextSaveRemovesTheWorkFoldersThatAKilledSaveLeft) {
    TempFolder library;
    Fill(library, {{"Djur/a.jpg", "A"},
                   {".pomilo-spara-Dod123/pomilo.lock", ""},
                   {".pomilo-spara-Dod123/spel/01 a.jpg", "A"},
                   {".pomilo-spara-Dod123/spel/sub/b.txt", "B"},
                   {".pomilo-spara-Dod123/gammalt/a.jpg", "A"},
                   {".pomilo-spara-Anv123/pomilo.lock", ""},
                   {".pomilo-spara-Anv123/spel/01 a.jpg", "A"},
                   {".pomilo-spara-Egen12/foto.jpg", "MIN"},
                   {"annat/viktig.txt", "viktig"},
                   {"annat/pomilo.lock", ""}});
    library.MakeDir(".pomilo-spara-Tom123");
    QFile::link(library.PathOf("annat"), library.PathOf(".pomilo-spara-Lank12"));
    // A save of another program that runs: its mark is held.
    const int held =
        ::open(QFile::encodeName(library.PathOf(".pomilo-spara-Anv123/pomilo.lock")), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    GameDraft draft = GameDraft::Open(library.PathOf("Djur"));
    draft.Rename(0, "Apa");
    draft.Save("Djur");
    ::close(held);
    EXPECT_EQ(QDir(library.Path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              QStringList({".pomilo-spara-Anv123", ".pomilo-spara-Egen12", ".pomilo-spara-Lank12",
                           "annat", "Djur"}));
    EXPECT_EQ(Contents(library.PathOf(".pomilo-spara-Egen12")), "foto.jpg=MIN");
    EXPECT_EQ(Contents(library.PathOf("annat")), "pomilo.lock=\nviktig.txt=viktig");
    EXPECT_EQ(Contents(library.PathOf(".pomilo-spara-Anv123/spel")), "01 a.jpg=A");
}

// Pictures and sounds in formats the player passes by are in the game, marked to
// be converted. The save writes what they were converted to and keeps them, in
// "Originalfiler", where one of the same name gets a free one.
TEST(GameDraftTest, PicturesItConvertsAreInTheGameAndTheirOriginalsAreKept) {
    TempFolder library;
    Fill(library, {{"Lek/Boll.png", "PNG"},
                   {"Lek/Boll.mp3", "MP3"},
                   {"Lek/Docka.jpg", "DOCKA"},
                   {"Lek/Originalfiler/Boll.png", "ÄLDRE"}});
    const ino_t png = library.Inode("Lek/Boll.png");
    GameDraft draft = GameDraft::Open(library.PathOf("Lek"));
    EXPECT_EQ(Titles(draft), QStringList({"Boll+ljud", "Docka"}));
    EXPECT_TRUE(draft.Pictures()[0].Unconverted());
    EXPECT_FALSE(draft.Pictures()[1].Unconverted());
    EXPECT_TRUE(draft.Unconverted());
    EXPECT_FALSE(draft.Modified());
    // Not before it is converted.
    EXPECT_FALSE(CaughtFailure::Of([&] { draft.Save("Lek"); }).isEmpty());
    EXPECT_EQ(Contents(library.PathOf("Lek")),
              "Boll.mp3=MP3\nBoll.png=PNG\nDocka.jpg=DOCKA\nOriginalfiler=<dir>");

    const int ball = draft.Pictures()[0].id;
    draft.Converted(ball, "JPEG Boll");
    EXPECT_TRUE(draft.Unconverted());
    draft.ConvertedSound(ball, "WAV Boll");
    EXPECT_FALSE(draft.Unconverted());
    const QStringList notes = draft.Save("Lek");
    EXPECT_EQ(Contents(library.PathOf("Lek")).toStdString(),
              "01 Boll.jpg=JPEG Boll\n01 Boll.wav=WAV Boll\n02 Docka.jpg=DOCKA\n"
              "Originalfiler=<dir>\nnone001.wav=<tyst>");
    EXPECT_EQ(Contents(library.PathOf("Lek/Originalfiler")).toStdString(),
              QString::fromUtf8("Boll (2).png=PNG\nBoll.mp3=MP3\nBoll.png=ÄLDRE").toStdString());
    EXPECT_EQ(library.Inode("Lek/Originalfiler/Boll (2).png"), png);
    EXPECT_EQ(notes, QStringList({"2 filer gjordes om; originalen ligger i mappen "
                                  "\"Originalfiler\"."}));
    EXPECT_EQ(Titles(draft), QStringList({"Boll+ljud", "Docka"}));
    EXPECT_FALSE(draft.Unconverted());
}

// Names the player's pairing rule would keep from their sound are changed, and the
// save says so; a sound of the picture's own name is taken as its sound.
TEST(GameDraftTest, NamesThatWouldNotPairAreChangedAndTold) {
    TempFolder library;
    Fill(library, {{"Spel/bmp-bild.bmp", "BMP"},
                   {"Spel/bmp-bild.wav", "LJUD1"},
                   {"Spel/jpgbild.jpg", "JPG"},
                   {"Spel/jpgbild.wav", "LJUD2"}});
    GameDraft draft = GameDraft::Open(library.PathOf("Spel"));
    EXPECT_EQ(Titles(draft), QStringList({"bmp-bild+ljud", "jpgbild+ljud"}));
    const QStringList notes = draft.Save("Spel");
    EXPECT_EQ(Contents(library.PathOf("Spel")).toStdString(),
              "01 bitmap-bild.bmp=BMP\n01 bitmap-bild.wav=LJUD1\n02 jpegbild.jpg=JPG\n"
              "02 jpegbild.wav=LJUD2\nnone001.wav=<tyst>");
    EXPECT_EQ(notes,
              QStringList({"Bilden \"bmp-bild\" heter \"bitmap-bild\" i spelet, så att spelaren "
                           "hittar bildens ljud.",
                           "Bilden \"jpgbild\" heter \"jpegbild\" i spelet, så att spelaren "
                           "hittar bildens ljud."}));
}

// The sound played at every advance of the picture choice: a silent one for a game
// that has none, and the game's own, untouched, where it has one.
TEST(GameDraftTest, AGameGetsASilentAdvanceSoundUnlessItHasOne) {
    TempFolder library;
    GameDraft draft = NewGame(library.Path(), {{"Hund", "VOFF"}});
    draft.Save("Nytt");
    QFile silent(library.PathOf("Nytt/none001.wav"));
    ASSERT_TRUE(silent.open(QIODevice::ReadOnly));
    const WavHeader header = WavHeader::Read(silent);
    EXPECT_EQ(header.problem, WavHeader::Problem::None);
    EXPECT_TRUE(header.IsPcm16());
    EXPECT_EQ(header.channels, 1);
    EXPECT_EQ(header.sampleRate, 44100U);
    EXPECT_GT(header.Frames(), 0);
    EXPECT_LE(header.Frames(), 44100 / 50);

    library.Write("Eget/a.jpg", "A");
    library.Write("Eget/NONE001.WAV", "EGET");
    const ino_t own = library.Inode("Eget/NONE001.WAV");
    GameDraft changed = GameDraft::Open(library.PathOf("Eget"));
    changed.Rename(0, "Apa");
    changed.Save("Eget");
    EXPECT_EQ(Contents(library.PathOf("Eget")), "01 Apa.jpg=A\nNONE001.WAV=EGET");
    EXPECT_EQ(library.Inode("Eget/NONE001.WAV"), own);
}
