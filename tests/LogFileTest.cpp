#include "AsOtherUser.h"
#include "TempFolder.h"
#include "log/LogStore.h"
#include "log/LogWriter.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <mutex>

#include <sys/resource.h>
#include <csignal>

namespace {

using Op = LogStore::Op;

// The log file in a folder of its own, and the writer's notices as they come, on
// its thread.
class LogFileTest : public testing::Test {
protected:
    QString Log() const { return LogStore::FileIn(folder.Path()); }

    std::unique_ptr<LogWriter> Writer() {
        auto writer = std::make_unique<LogWriter>(Log());
        QObject::connect(
            writer.get(), &LogWriter::Notice, writer.get(),
            [this](const QString& text) {
                const std::lock_guard lock(mutex);
                notices << text;
            },
            Qt::DirectConnection);
        return writer;
    }

    QStringList Notices() {
        const std::lock_guard lock(mutex);
        return notices;
    }

    // A session of `events` presses.
    static void Play(LogWriter& writer, int session, int events) {
        Op begin;
        begin.type = Op::Type::Begin;
        begin.session = session;
        begin.player = QStringLiteral("Ada");
        begin.begun = {PlayEvents::Mode::Bildspel, QStringLiteral("/spel/Djur"),
                       QDateTime::currentDateTime()};
        writer.Add(begin);
        for (int i = 0; i < events; ++i) {
            Op press;
            press.session = session;
            press.event.kind = PlayEvents::Kind::Press;
            press.event.seq = i;
            press.event.timeMs = i * 10;
            press.event.input = QStringLiteral("VK_SPACE");
            press.event.picture = QStringLiteral("en lång bild med ett långt namn %1.jpg").arg(i);
            press.event.outcome = PlayEvents::Outcome::Accepted;
            press.event.responseMs = 700;
            writer.Add(press);
        }
        Op end;
        end.type = Op::Type::End;
        end.session = session;
        end.durationMs = events * 10;
        end.how = QStringLiteral("esc");
        writer.Add(end);
    }

    // The value of a pragma, read with a connection of the test's own.
    QString Pragma(const char* name) const {
        QString value;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "pragma");
            db.setDatabaseName(Log());
            db.open();
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(name))) && query.next()) {
                value = query.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase("pragma");
        return value;
    }

    TempFolder folder;
    std::mutex mutex;
    QStringList notices;
};

TEST_F(LogFileTest, TheWriterMakesAVersionedWriteAheadLogAndWritesWhatItIsGiven) {
    {
        const auto writer = Writer();
        Play(*writer, 1, 600);
        writer->Drain();
        EXPECT_TRUE(QFile::exists(Log() + QStringLiteral("-wal")));
        Play(*writer, 2, 3);
    }  // what is still queued is written at the end
    EXPECT_TRUE(Notices().isEmpty());
    EXPECT_EQ(Pragma("journal_mode"), QStringLiteral("wal"));
    EXPECT_EQ(Pragma("user_version").toInt(), LogStore::kVersion);

    LogStore store(Log());
    ASSERT_EQ(store.OpenForReading().state, LogStore::State::Ready);
    const std::vector<SessionSummary> sessions = store.Sessions({});
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].accepted, 600);
    EXPECT_EQ(sessions[1].accepted, 3);
    EXPECT_EQ(sessions[1].how, QStringLiteral("esc"));
    EXPECT_TRUE(store.IntegrityOk());
}

TEST_F(LogFileTest, ADamagedOrForeignFileIsSetAsideWithTheDateAndANewLogBegun) {
    const QString aside = folder.PathOf(
        QStringLiteral("Pomilo-logg-%1.sqlite").arg(QDate::currentDate().toString(Qt::ISODate)));
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases{
        {"not a database",
         [&] { folder.Write(QStringLiteral("Pomilo-logg.sqlite"), QByteArray(9000, 'x')); }},
        {"another program's database",
         [&] {
             {
                 QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "foreign");
                 db.setDatabaseName(Log());
                 db.open();
                 QSqlQuery(db).exec(QStringLiteral("CREATE TABLE notes (text TEXT)"));
             }
             QSqlDatabase::removeDatabase("foreign");
         }},
        {"a log cut short", [&] {
             {
                 const auto writer = Writer();
                 Play(*writer, 1, 2000);
             }
             QFile file(Log());
             file.open(QIODevice::ReadWrite);
             file.resize(file.size() / 2);
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(aside);
        QFile::remove(Log());
        QFile::remove(Log() + QStringLiteral("-wal"));
        QFile::remove(Log() + QStringLiteral("-shm"));
        c.make();
        const QByteArray before = [&] {
            QFile file(Log());
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        {
            const auto writer = Writer();
            Play(*writer, 1, 5);
        }
        {
            const std::lock_guard lock(mutex);
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices[0].contains(QDir::toNativeSeparators(aside)))
                << notices[0].toStdString();
            notices.clear();
        }
        QFile setAside(aside);
        ASSERT_TRUE(setAside.open(QIODevice::ReadOnly));
        EXPECT_EQ(setAside.readAll(), before) << "the file set aside is as it was";
        LogStore store(Log());
        ASSERT_EQ(store.OpenForReading().state, LogStore::State::Ready);
        EXPECT_EQ(store.Sessions({}).size(), 1u);
    }
}

TEST_F(LogFileTest, ALogOfALaterVersionIsNeverChanged) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "later");
        db.setDatabaseName(Log());
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA application_id=%1").arg(0x506d6c67));
        query.exec(QStringLiteral("PRAGMA user_version=%1").arg(LogStore::kVersion + 1));
        query.exec(QStringLiteral("CREATE TABLE sessions (id INTEGER PRIMARY KEY, future TEXT)"));
    }
    QSqlDatabase::removeDatabase("later");
    QFile file(Log());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        const auto writer = Writer();
        Play(*writer, 1, 5);
        writer->Drain();
        EXPECT_TRUE(writer->Stopped());
    }
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_TRUE(Notices()[0].contains(QStringLiteral("senare version")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Pomilo-logg.sqlite")});
    LogStore store(Log());
    EXPECT_EQ(store.OpenForReading().state, LogStore::State::TooNew);
}

TEST_F(LogFileTest, AFolderThatCannotBeWrittenOrAFullDiskStopsTheLogWithOneNotice) {
    // The writer in a child process, as a user whom the permissions bind, with the
    // size of the files it may write limited as a full disk limits it.
    const auto run = [this](bool full) {
        return AsOtherUser::Run([this, full]() -> QByteArray {
            if (full) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{256 * 1024, 256 * 1024};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            const auto writer = Writer();
            for (int session = 1; session <= 40 && !writer->Stopped(); ++session) {
                Play(*writer, session, 500);
                writer->Drain();
            }
            const bool stopped = writer->Stopped();
            return QByteArray::number(stopped) + ' ' + QByteArray::number(Notices().size()) + ' ' +
                   Notices().value(0).toUtf8();
        });
    };
    const std::optional<QByteArray> locked = run(false);
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->startsWith("1 1 Spelloggen")) << locked->toStdString();
    EXPECT_FALSE(QFile::exists(Log()));

    QFile::setPermissions(folder.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther);
    const std::optional<QByteArray> full = run(true);
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->startsWith("1 1 Spelloggen kunde inte sparas längre")) << full->toStdString();
    LogStore store(Log());
    ASSERT_EQ(store.OpenForReading().state, LogStore::State::Ready);
    EXPECT_TRUE(store.IntegrityOk());
    EXPECT_FALSE(store.Sessions({}).empty()) << "what was written before stays";
}

}  // namespace
