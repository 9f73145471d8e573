#include "platform/ProgramFolder.h"

#include "AsOtherUser.h"
#include "RecordingPictureView.h"
#include "TempFolder.h"
#include "TestHome.h"
#include "app/ManualLink.h"
#include "library/GameLibrary.h"
#include "platform/FileSystem.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#endif

namespace {

#ifndef Q_OS_WIN

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every entry of a folder, hidden ones included.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A program installed as a package installs it, with its sample games, and the
// environment of the user who starts it.
class ProgramFolderTest : public testing::Test {
protected:
    ProgramFolderTest() {
        temp.Write("usr/lib/pomilo/pomilo", "the program");
        temp.Write("usr/lib/pomilo/Djur/Husdjur/Katt.jpg", kPicture);
        temp.Write("usr/lib/pomilo/Djur/Husdjur/Katt.wav", "mjau");
        temp.Write("usr/lib/pomilo/Musik/Skala.mp3", "do re mi");
        own = temp.PathOf("usr/lib/pomilo") + "/";
        home = temp.MakeDir("home/barn");
        // The user who starts the program reaches the fixture and owns the home.
        chmod(QFile::encodeName(temp.Path()).constData(), 0755);
        chmod(QFile::encodeName(home).constData(), 0777);
    }

    ~ProgramFolderTest() override {
        // Lets the temporary folder remove what it holds.
        chmod(QFile::encodeName(own).constData(), 0755);
    }

    // Runs the choice in a child process as the user who starts the program: one who
    // is not root, whom the own folder's permissions bind (root may write to any
    // folder). `dataHome` and `userHome` are $XDG_DATA_HOME and $HOME, unset when
    // null; `before` runs in the child first.
    ProgramFolder::Choice Choose(bool ownWritable, const char* dataHome,
                                 const char* userHome = nullptr,
                                 const std::function<void()>& before = {}) {
        chmod(QFile::encodeName(own).constData(), ownWritable ? 0777 : 0555);
        const std::optional<QByteArray> result = AsOtherUser::Run([&] {
            dataHome ? qputenv("XDG_DATA_HOME", dataHome) : qunsetenv("XDG_DATA_HOME");
            userHome ? qputenv("HOME", userHome) : qunsetenv("HOME");
            if (before) {
                before();
            }
            const ProgramFolder::Choice choice = ProgramFolder::Choose(own);
            return (choice.path + '\n' + choice.problem).toUtf8();
        });
        EXPECT_TRUE(result.has_value()) << "the choice failed in its child process";
        const QByteArray answer = result.value_or(QByteArray());
        const qsizetype cut = answer.indexOf('\n');
        return {QString::fromUtf8(answer.left(cut)), QString::fromUtf8(answer.mid(cut + 1))};
    }

    QString Problem(const QString& folder, const QString& reason) const {
        return "Mappen " + folder + " kan inte skapas: " + reason + ". Pomilo visar spelen i " +
               own + " och kan inte spara inställningarna där.";
    }

    // Large enough to cross a small file size limit.
    const QByteArray kPicture = QByteArray(64 * 1024, 'J');
    TempFolder temp;
    QString own;
    QString home;
};

TEST_F(ProgramFolderTest, AnOwnFolderTheUserMayWriteToStaysTheProgramFolder) {
    const QByteArray data = QFile::encodeName(home + "/data");
    const ProgramFolder::Choice choice = Choose(true, data.constData(), home.toUtf8().constData());
    EXPECT_EQ(choice.path, own);
    EXPECT_EQ(choice.problem, "");
    EXPECT_FALSE(QFile::exists(home + "/data"));
}

TEST_F(ProgramFolderTest, FirstStartCopiesTheSampleGamesAndLaterStartsKeepWhatTheUserDid) {
    // $XDG_DATA_HOME does not exist yet: it is made with its parents.
    const QString data = home + "/.local/mine";
    const QString user = data + "/pomilo";
    const ProgramFolder::Choice first =
        Choose(false, data.toUtf8().constData(), home.toUtf8().constData());
    EXPECT_EQ(first.path, user + "/");
    EXPECT_EQ(first.problem, "");
    EXPECT_EQ(Entries(data), QStringList({"pomilo"}));
    EXPECT_EQ(Entries(user), QStringList({"Djur", "Musik"}));
    EXPECT_EQ(Contents(user + "/Djur/Husdjur/Katt.jpg"), kPicture);
    EXPECT_EQ(Contents(user + "/Djur/Husdjur/Katt.wav"), "mjau");
    EXPECT_EQ(Contents(user + "/Musik/Skala.mp3"), "do re mi");

    // The user draws a cat of their own and removes the tunes: the next start uses
    // the folder as it is.
    temp.Write("home/barn/.local/mine/pomilo/Djur/Husdjur/Katt.jpg", "min katt");
    QDir(user + "/Musik").removeRecursively();
    const ProgramFolder::Choice later =
        Choose(false, data.toUtf8().constData(), home.toUtf8().constData());
    EXPECT_EQ(later.path, user + "/");
    EXPECT_EQ(later.problem, "");
    EXPECT_EQ(Entries(user), QStringList({"Djur"}));
    EXPECT_EQ(Contents(user + "/Djur/Husdjur/Katt.jpg"), "min katt");
}

TEST_F(ProgramFolderTest, TheUsersFolderIsInXdgDataHomeOrElseInTheHomeFolder) {
    const QString data = home + "/data";
    const struct {
        QByteArray dataHome;
        bool set;
        QString user;
    } cases[] = {
        {QFile::encodeName(data), true, data + "/pomilo"},
        {QByteArray(), false, home + "/.local/share/pomilo"},
        {QByteArray(), true, home + "/.local/share/pomilo"},
        // A relative one would depend on where the program is started.
        {QByteArray("data"), true, home + "/.local/share/pomilo"},
    };
    for (const auto& c : cases) {
        const ProgramFolder::Choice choice =
            Choose(false, c.set ? c.dataHome.constData() : nullptr, home.toUtf8().constData(), [&] {
                // Where the relative one would lead.
                chdir(QFile::encodeName(home).constData());
            });
        EXPECT_EQ(choice.path, c.user + "/") << c.dataHome.toStdString();
        EXPECT_EQ(choice.problem, "") << c.dataHome.toStdString();
        EXPECT_TRUE(QFile::exists(c.user + "/Djur/Husdjur/Katt.wav")) << c.dataHome.toStdString();
        EXPECT_FALSE(QFile::exists(home + "/data/data")) << c.dataHome.toStdString();
    }
}

// The user's folder cannot be made: the program works in its own folder, and the
// message names the folder and the reason. Nothing is left half made.
TEST_F(ProgramFolderTest, AUsersFolderThatCannotBeMadeLeavesTheOwnFolderWithAMessage) {
    const QString data = home + "/data";
    temp.MakeDir("home/barn/data");
    chmod(QFile::encodeName(data).constData(), 0777);
    const QByteArray dataHome = QFile::encodeName(data);
    const QByteArray homeBytes = QFile::encodeName(home);

    // A file where the folder should be, which stays as it was.
    temp.Write("home/barn/data/pomilo", "en fil");
    ProgramFolder::Choice choice = Choose(false, dataHome.constData(), homeBytes.constData());
    EXPECT_EQ(choice.path, own);
    EXPECT_EQ(choice.problem.toStdString(),
              Problem(data + "/pomilo", Reason(EEXIST)).toStdString());
    EXPECT_EQ(Contents(data + "/pomilo"), "en fil");
    EXPECT_EQ(Entries(data), QStringList({"pomilo"}));
    QFile::remove(data + "/pomilo");

    // $XDG_DATA_HOME itself is a file.
    temp.Write("home/barn/fil");
    const QByteArray file = QFile::encodeName(home + "/fil");
    choice = Choose(false, file.constData(), homeBytes.constData());
    EXPECT_EQ(choice.path, own);
    EXPECT_EQ(choice.problem.toStdString(),
              Problem(home + "/fil/pomilo", Reason(ENOTDIR)).toStdString());

    // A home that the user may not write to.
    choice = Choose(false, nullptr, "/");
    EXPECT_EQ(choice.path, own);
    EXPECT_EQ(choice.problem.toStdString(),
              Problem("/.local/share/pomilo", Reason(EACCES)).toStdString());

    // No home at all.
    choice = Choose(false, nullptr, nullptr);
    EXPECT_EQ(choice.path, own);
    EXPECT_EQ(choice.problem.toStdString(),
              Problem("~/.local/share/pomilo", "HOME is not set").toStdString());

    // The disk fills up half way through the copy: here a file size limit that the
    // picture crosses, with the signal of a write over it ignored.
    choice = Choose(false, dataHome.constData(), homeBytes.constData(), [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
    });
    EXPECT_EQ(choice.path, own);
    EXPECT_EQ(choice.problem.toStdString(), Problem(data + "/pomilo", Reason(EFBIG)).toStdString());
    EXPECT_EQ(Entries(data), QStringList());

    // The next start, with room, makes it.
    choice = Choose(false, dataHome.constData(), homeBytes.constData());
    EXPECT_EQ(choice.path, data + "/pomilo/");
    EXPECT_EQ(Contents(data + "/pomilo/Djur/Husdjur/Katt.jpg"), kPicture);
}

// A first start killed while it copies the sample games leaves its work folder
// beside the user's folder, and no user's folder; the next start removes the work
// folder and makes the user's folder whole.
TEST_F(ProgramFolderTest, AFirstStartKilledWhileItCopiesIsCleanedUpByTheNext) {
    constexpr int kPictures = 4000;
    for (int i = 0; i < kPictures; ++i) {
        temp.Write(QStringLiteral("usr/lib/pomilo/Djur/Många/%1.jpg").arg(i), "J");
    }
    const QString data = home + "/data";
    const QByteArray dataHome = QFile::encodeName(data);
    const QByteArray homeBytes = QFile::encodeName(home);
    chmod(QFile::encodeName(own).constData(), 0555);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(3);
        }
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("HOME", homeBytes);
        ProgramFolder::Choose(own);
        _exit(0);
    }
    // Killed once the copy is under way: its game of many pictures is being copied,
    // in the work folder or in a folder of its own there.
    const QString many = QString::fromUtf8("/Djur/Många");
    QString work;
    for (int i = 0; i < 20000 && work.isEmpty(); ++i) {
        for (const QString& entry : Entries(data)) {
            const QString path = data + "/" + entry;
            if (entry.startsWith(".pomilo-") &&
                (QFile::exists(path + many) || QFile::exists(path + "/pomilo" + many))) {
                work = entry;
            }
        }
        usleep(100);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the copy ended before it was killed";
    ASSERT_FALSE(work.isEmpty());
    EXPECT_EQ(Entries(data), QStringList({work}));

    const ProgramFolder::Choice next = Choose(false, dataHome.constData(), homeBytes.constData());
    EXPECT_EQ(next.path, data + "/pomilo/");
    EXPECT_EQ(next.problem, "");
    EXPECT_EQ(Entries(data), QStringList({"pomilo"}));
    EXPECT_EQ(Entries(data + "/pomilo/Djur/Många").size(), kPictures);
}

#endif

// The program folder of the run is where the start window browses from, the
// settings file lies and the sample tunes are looked for; the manual stays beside
// the program file.
TEST(ProgramFolder, TheChosenFolderServesTheGamesTheSettingsAndTheTunes) {
    const TestHome home;
    const QString chosen = QDir::toNativeSeparators(home.folder.Path() + "/pomilo/");
    EXPECT_EQ(ProgramFolder::Path(), FileSystem::ProgramFileDir());
    ProgramFolder::Use(chosen);

    Settings settings;
    RecordingPictureView preview;
    GameLibrary library(settings, preview);
    library.FormCreate();
    EXPECT_EQ(library.CurrentDir, chosen);
    EXPECT_EQ(SettingsFile::DefaultPath(), chosen + "Pomilo.ini");
    EXPECT_NE(ManualLink::OfProgram().Url(), QUrl::fromLocalFile(ManualLink::ManualFile(chosen)));
#ifndef Q_OS_WIN
    EXPECT_EQ(settings.Text(Setting::EditDir), chosen + "Musik");
#endif

    ProgramFolder::Use(QString());
    EXPECT_EQ(ProgramFolder::Path(), FileSystem::ProgramFileDir());
}

}  // namespace
