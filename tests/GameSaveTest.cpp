#include "AsOtherUser.h"
#include "CaughtFailure.h"
#include "TempFolder.h"
#include "maker/GameSave.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

namespace {

// Every entry under `root` with its content, hidden ones too, one a line.
QString Snapshot(const QString& root) {
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : "<dir>";
        lines.append(path.mid(root.size()) + '=' +
                     (content == GameSave::SilentStopSound() ? QStringLiteral("<tyst>")
                                                             : QString::fromUtf8(content)));
    }
    lines.sort();
    return lines.join('\n');
}

// A library with one game made by hand, with notes, a sub-folder and a hidden file.
struct Library {
    TempFolder dir;
    Library() {
        dir.Write(QStringLiteral("Djur/hund.jpg"), "HUND");
        dir.Write(QStringLiteral("Djur/hund.wav"), "VOFF");
        dir.Write(QStringLiteral("Djur/katt.jpg"), "KATT");
        dir.Write(QStringLiteral("Djur/notes.txt"), "anteckning");
        dir.Write(QStringLiteral("Djur/.hidden"), "dold");
        dir.Write(QStringLiteral("Djur/extra/bild.png"), "PNG");
        dir.Write(QStringLiteral("Annat/a.jpg"), "A");
    }
    QString Path() const { return dir.Path(); }
};

TEST(GameSaveTest, WritesANewGameAndRefusesANameThatIsTaken) {
    Library library;
    const QString source = library.dir.Write(QStringLiteral("in.jpg"), "NY");
    GameSave::Save(library.Path(), QString(), QStringLiteral("Frukt och bär"),
                   {{{QStringLiteral("01 Äpple.jpg"), source, {}},
                     {QStringLiteral("01 Äpple.wav"), {}, "LJUD"}},
                    {},
                    {}});
    EXPECT_EQ(Snapshot(library.dir.PathOf(QStringLiteral("Frukt och bär"))),
              QStringLiteral("/01 Äpple.jpg=NY\n/01 Äpple.wav=LJUD\n/none001.wav=<tyst>"));

    const QString before = Snapshot(library.Path());
    for (const char* taken : {"Djur", "in.jpg"}) {
        EXPECT_EQ(
            CaughtFailure::Of([&] {
                GameSave::Save(library.Path(), QString(), QString::fromUtf8(taken),
                               {{{QStringLiteral("01 X.jpg"), {}, "X"}}, {}, {}});
            }),
            QStringLiteral("Det finns redan något som heter \"%1\" i %2. Välj ett annat namn.")
                .arg(QString::fromUtf8(taken), library.Path()));
    }
    EXPECT_EQ(CaughtFailure::Of(
                  [&] { GameSave::Save(library.Path(), QString(), QStringLiteral(".."), {}); }),
              QStringLiteral("Ett spel kan inte heta \"..\"."));
    EXPECT_EQ(Snapshot(library.Path()), before);
}

// Changing a game: pictures renumbered and one removed, a new sound; the pictures
// are the same files, not new copies, and everything else comes along untouched.
TEST(GameSaveTest, ChangingAGameKeepsOtherEntriesAndNeverRewritesAnUnchangedPicture) {
    Library library;
    const ino_t dogInode = library.dir.Inode(QStringLiteral("Djur/hund.jpg"));
    const QStringList own = {"hund.jpg", "hund.wav", "katt.jpg"};
    // In place first, then under a new name, each from the folder the last one wrote.
    const struct {
        const char* name;
        const char* picture;
        const char* sound;
    } rounds[] = {{"Djur", "Djur/hund.jpg", "Djur/hund.wav"},
                  {"Mina djur", "Djur/01 hund.jpg", "Djur/01 hund.wav"}};
    for (const auto& round : rounds) {
        const QString name = QString::fromUtf8(round.name);
        GameSave::Save(library.Path(), QStringLiteral("Djur"), name,
                       {{{QStringLiteral("01 hund.jpg"), library.dir.PathOf(round.picture), {}},
                         {QStringLiteral("01 hund.wav"), library.dir.PathOf(round.sound), {}},
                         {QStringLiteral("02 ko.jpg"), {}, "KO"}},
                        round.name == QLatin1String("Djur")
                            ? own
                            : QStringList({"01 hund.jpg", "01 hund.wav", "02 ko.jpg"}),
                        {}});
        EXPECT_EQ(
            Snapshot(library.dir.PathOf(name)),
            QStringLiteral("/.hidden=dold\n/01 hund.jpg=HUND\n/01 hund.wav=VOFF\n/02 ko.jpg=KO\n"
                           "/extra/bild.png=PNG\n/extra=<dir>\n/none001.wav=<tyst>\n"
                           "/notes.txt=anteckning"))
            << round.name;
        EXPECT_EQ(library.dir.Inode(name + "/01 hund.jpg"), dogInode);
    }
    // Only the renamed game and the untouched one remain: no temporary folder, no old one.
    QStringList top =
        QDir(library.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(top.join(' '), QStringLiteral("Annat Mina djur"));
}

// Saves that fail: at the start (a library the user may not write) and half-way
// (a file larger than the process may write, as on a full disk). The library is
// left exactly as it was and the message says what failed.
TEST(GameSaveTest, AFailedSaveLeavesTheLibraryAsItWas) {
    Library library;
    ::chmod(QFile::encodeName(library.Path()).constData(), 0777);
    ::chmod(QFile::encodeName(library.dir.PathOf(QStringLiteral("Djur"))).constData(), 0777);
    const QString before = Snapshot(library.Path());
    const GameSave::Game game = {
        {{QStringLiteral("01 hund.jpg"), library.dir.PathOf(QStringLiteral("Djur/hund.jpg")), {}},
         {QStringLiteral("02 ko.jpg"), {}, QByteArray(64 * 1024, 'k')},
         {QStringLiteral("03 gris.jpg"), {}, "GRIS"}},
        {"hund.jpg", "hund.wav", "katt.jpg"},
        {}};

    // What the window shows and what the command line says.
    const std::optional<QByteArray> full = AsOtherUser::Run([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16 * 1024, 16 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            GameSave::Save(library.Path(), "Djur", "Djur", game);
        } catch (const GameSave::Failed& failed) {
            return (failed.Message() + '\n' + failed.English()).toUtf8();
        }
        return QByteArray();
    });
    ASSERT_TRUE(full.has_value());
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    EXPECT_EQ(QString::fromUtf8(*full),
              QStringLiteral("Spelet kunde inte sparas: det gick inte att skriva \"02 ko.jpg\" "
                             "(%1). Gör plats på disken och spara igen.\n"
                             "could not write \"02 ko.jpg\" (%1). Make room on the disk and try "
                             "again.")
                  .arg(tooLarge));
    EXPECT_EQ(Snapshot(library.Path()), before);

    ::chmod(QFile::encodeName(library.Path()).constData(), 0555);
    const std::optional<QByteArray> readOnly = AsOtherUser::Run([&] {
        return CaughtFailure::Of([&] { GameSave::Save(library.Path(), "Djur", "Djur", game); })
            .toUtf8();
    });
    ::chmod(QFile::encodeName(library.Path()).constData(), 0755);
    ASSERT_TRUE(readOnly.has_value());
    EXPECT_EQ(QString::fromUtf8(*readOnly),
              QStringLiteral("Spelet kunde inte sparas: det gick inte att skapa en mapp i %1 (%2).")
                  .arg(library.Path(), QString::fromLocal8Bit(std::strerror(EACCES))));
    EXPECT_EQ(Snapshot(library.Path()), before);
}

}  // namespace

namespace {

// A read-only sub-folder of the game comes along as it is, read-only still.
TEST(GameSaveTest, AReadOnlySubFolderComesAlong) {
    Library library;
    ::chmod(QFile::encodeName(library.Path()).constData(), 0777);
    ::chmod(QFile::encodeName(library.dir.PathOf(QStringLiteral("Djur"))).constData(), 0777);
    // Made by the user who saves.
    const std::optional<QByteArray> saved = AsOtherUser::Run([&] {
        QDir().mkpath(library.dir.PathOf(QStringLiteral("Djur/fast")));
        QFile note(library.dir.PathOf(QStringLiteral("Djur/fast/läs.txt")));
        note.open(QIODevice::WriteOnly);
        note.write("läs");
        note.close();
        ::chmod(QFile::encodeName(library.dir.PathOf(QStringLiteral("Djur/fast"))).constData(),
                0555);
        return CaughtFailure::Of([&] {
                   GameSave::Save(library.Path(), "Djur", "Djur",
                                  {{{QStringLiteral("01 hund.jpg"),
                                     library.dir.PathOf(QStringLiteral("Djur/hund.jpg")),
                                     {}}},
                                   {"hund.jpg", "hund.wav", "katt.jpg"},
                                   {}});
               })
            .toUtf8();
    });
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(QString::fromUtf8(*saved), QString());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(library.dir.PathOf(QStringLiteral("Djur/fast"))).constData(),
                     &info),
              0);
    EXPECT_EQ(info.st_mode & 0777, 0555U);
    QFile note(library.dir.PathOf(QStringLiteral("Djur/fast/läs.txt")));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_EQ(note.readAll(), "läs");
    ::chmod(QFile::encodeName(library.dir.PathOf(QStringLiteral("Djur/fast"))).constData(), 0755);
}

}  // namespace
