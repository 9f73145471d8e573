#include "platform/WorkFolder.h"

#include "AsOtherUser.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>

namespace {

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A work folder of a program that is killed while it works in it: made in a child
// process that ends by SIGKILL. Returns its name.
QString KilledIn(const TempFolder& parent, const char* prefix) {
    int channel[2];
    EXPECT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const std::unique_ptr<WorkFolder> work =
            WorkFolder::Make(QFile::encodeName(parent.Path()), prefix);
        const QByteArray path = work ? work->Path() : QByteArray();
        QDir().mkpath(QFile::decodeName(path + "/spel/under"));
        QFile(QFile::decodeName(path + "/spel/under/bild.jpg")).open(QIODevice::WriteOnly);
        QFile::link(parent.Path(), QFile::decodeName(path + "/spel/upp"));
        (void)!::write(channel[1], path.constData(), path.size());
        ::raise(SIGKILL);
    }
    ::close(channel[1]);
    QByteArray path;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        path.append(buffer, got);
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    return QFileInfo(QFile::decodeName(path)).fileName();
}

// What a function returns in a child process, as its exit status.
int InChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WorkFolderTest, AFolderInUseIsMarkedAndLeftByEveryCleanUp) {
    TempFolder parent;
    const QByteArray path = QFile::encodeName(parent.Path());
    const std::unique_ptr<WorkFolder> work = WorkFolder::Make(path, WorkFolder::kSavePrefix);
    ASSERT_NE(work, nullptr);
    const QString name = QFileInfo(QFile::decodeName(work->Path())).fileName();
    EXPECT_TRUE(name.startsWith(WorkFolder::kSavePrefix));
    EXPECT_TRUE(WorkFolder::IsWorkName(name));
    EXPECT_EQ(Entries(QFile::decodeName(work->Path())), QStringList({WorkFolder::kMark}));
    parent.Write(name + "/spel/01 bild.jpg", "BILD");
    // This program's clean-up and another program's leave it.
    EXPECT_EQ(WorkFolder::CleanUp(path), 0);
    EXPECT_EQ(InChild([&] { return WorkFolder::CleanUp(path); }), 0);
    EXPECT_EQ(Entries(parent.Path()), QStringList({name}));
    EXPECT_TRUE(work->Remove());
    EXPECT_EQ(Entries(parent.Path()), QStringList());
}

// What the folder holds goes with it, a read-only folder too; a link goes, never
// what it leads to.
TEST(WorkFolderTest, RemovingTakesAllItHoldsAndFollowsNoLink) {
    TempFolder parent;
    parent.Write("Spel/bild.jpg", "BILD");
    ::chmod(QFile::encodeName(parent.Path()).constData(), 0777);
    ::chmod(QFile::encodeName(parent.PathOf("Spel")).constData(), 0777);
    const std::optional<QByteArray> removed = AsOtherUser::Run([&] {
        const std::unique_ptr<WorkFolder> work =
            WorkFolder::Make(QFile::encodeName(parent.Path()), WorkFolder::kCopyPrefix);
        if (!work) {
            return QByteArray("not made");
        }
        const QString path = QFile::decodeName(work->Path());
        QDir().mkpath(path + "/pomilo/Djur/Husdjur");
        QFile(path + "/pomilo/Djur/Husdjur/a.jpg").open(QIODevice::WriteOnly);
        ::chmod(QFile::encodeName(path + "/pomilo/Djur").constData(), 0555);
        QFile::link(parent.PathOf("Spel"), path + "/pomilo/spel");
        QFile::link(parent.PathOf("Spel/bild.jpg"), path + "/bild.jpg");
        return QByteArray(work->Remove() ? "removed" : "left");
    });
    EXPECT_EQ(removed.value_or("failed"), "removed");
    EXPECT_EQ(Entries(parent.Path()), QStringList({"Spel"}));
    QFile picture(parent.PathOf("Spel/bild.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.readAll(), "BILD");
}

// The folders of programs killed while they worked are removed, what they held with
// them and never what a link in them led to; anything else of such a name stays.
TEST(WorkFolderTest, TheCleanUpRemovesOnlyWhatKilledProgramsLeft) {
    TempFolder parent;
    parent.Write("Spel/bild.jpg", "BILD");
    const QString saved = KilledIn(parent, WorkFolder::kSavePrefix);
    const QString copied = KilledIn(parent, WorkFolder::kCopyPrefix);
    EXPECT_TRUE(WorkFolder::IsWorkName(saved)) << saved.toStdString();
    EXPECT_TRUE(WorkFolder::IsWorkName(copied)) << copied.toStdString();
    // Killed before the mark was made.
    parent.MakeDir(".pomilo-spara-tom000");
    // Not the program's: no mark and something in it, a file, a link, another name.
    parent.Write(".pomilo-egna12/anteckning.txt", "MIN");
    parent.Write(".pomilo-spara-fil000", "FIL");
    QFile::link(parent.PathOf("Spel"), parent.PathOf(".pomilo-spara-lank00"));
    parent.Write(".pomilo-spara-langtnamn/pomilo.lock");
    // Another user's.
    parent.Write(".pomilo-spara-annan0/pomilo.lock");
    ::chown(QFile::encodeName(parent.PathOf(".pomilo-spara-annan0")).constData(), 65534, 65534);
    ::chown(QFile::encodeName(parent.PathOf(".pomilo-spara-annan0/pomilo.lock")).constData(), 65534,
            65534);
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another user's folder needs root to be made";
    }
    EXPECT_EQ(WorkFolder::CleanUp(QFile::encodeName(parent.Path())), 3);
    EXPECT_EQ(Entries(parent.Path()),
              QStringList({".pomilo-egna12", ".pomilo-spara-annan0", ".pomilo-spara-fil000",
                           ".pomilo-spara-langtnamn", ".pomilo-spara-lank00", "Spel"}));
    EXPECT_EQ(Entries(parent.PathOf("Spel")), QStringList({"bild.jpg"}));
    EXPECT_EQ(Entries(parent.PathOf(".pomilo-egna12")), QStringList({"anteckning.txt"}));
}

}  // namespace
