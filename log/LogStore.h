#pragma once

#include "library/PlayEvents.h"
#include "log/SessionSummary.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The session log's database: an SQLite file beside "Pomilo.ini", in write-ahead
// mode, with the version of its layout in PRAGMA user_version and the program's
// mark in PRAGMA application_id. Every query is prepared with bound values, so a
// name of any characters is kept as typed. One store is one connection, used on
// the thread that opened it.
class LogStore {
public:
    // The layout of the tables that this program writes.
    static constexpr int kVersion = 1;
    // The file's name in the program folder.
    static QString FileIn(const QString& folder);

    enum class State {
        Ready,    // open
        Missing,  // (reading) there is no log yet
        TooNew,   // a later version of the program wrote it: it is never changed
        Damaged,  // (reading) damaged, or no log of this program
        Failed,   // it cannot be opened or made
    };
    struct Opening {
        State state = State::Failed;
        // What the user is told, in Swedish; empty when there is nothing to tell.
        QString notice;
    };

    // One thing for the log to write, in the order play told it.
    struct Op {
        enum class Type { Begin, Event, End };
        Type type = Type::Event;
        int session = 0;  // the session's number in PlayEvents
        PlayEvents::Session begun;
        QString player;
        PlayEvents::Event event;
        qint64 durationMs = 0;
        QString how;
    };

    // Which sessions a reading takes: a player's (all players' when none), begun on
    // or after `since` and before the day after `until`.
    struct Filter {
        std::optional<QString> player;
        std::optional<QDate> since;
        std::optional<QDate> until;
    };

    // A stored event with its session, as the CSV has it.
    struct Row {
        qint64 session;
        QString player;
        QString game;
        QString mode;
        QString started;
        PlayEvents::Event event;
    };

    // `path` is the database file, or ":memory:" for one that lives as long as the
    // store.
    explicit LogStore(const QString& path);
    ~LogStore();
    LogStore(const LogStore&) = delete;
    LogStore& operator=(const LogStore&) = delete;

    // Opens the file for writing, making it when it is missing. A damaged file, or
    // a file that is no log of this program, is renamed aside with the date and a
    // new log begun; the notice tells where it went. A later version's log is left
    // as it is (TooNew).
    Opening OpenForWriting();
    // Opens the file for reading only; it is never changed.
    Opening OpenForReading();

    // Writes the ops in one transaction. `sessions` maps the numbers of PlayEvents'
    // sessions to the log's; an op of a session that began before the log was
    // opened is let be. False, with the database's message in `error`, when the
    // database refused (a full disk, a folder that cannot be written).
    bool Write(const std::vector<Op>& ops, QHash<int, qint64>& sessions, QString& error);

    // The players who have sessions, sorted.
    QStringList Players() const;
    // The sessions that the filter takes, oldest first, with their summaries. A
    // session that never ended (the program was killed) is summed up from its events.
    std::vector<SessionSummary> Sessions(const Filter& filter) const;
    // The events of one session in their order.
    std::vector<PlayEvents::Event> Events(qint64 session) const;
    // Hands every event of the sessions that the filter takes to `row`, session by
    // session in the order they began; returns how many there were.
    qint64 Rows(const Filter& filter, const std::function<void(const Row&)>& row) const;

    // Deletes the sessions that the filter takes, with their events; how many.
    int Delete(const Filter& filter);

    // The database's own check: true when it finds nothing wrong.
    bool IntegrityOk() const;

private:
    Opening Open(bool writing);
    Opening SetAside(const QString& why);
    bool MakeTables();
    bool Prepare();
    SessionSummary Summarise(qint64 session) const;
    QString Where(const Filter& filter) const;
    void Bind(QSqlQuery& query, const Filter& filter) const;

    QString path_;
    QString connection_;
    QSqlDatabase db_;
    QSqlQuery addSession_;
    QSqlQuery addEvent_;
    QSqlQuery setHold_;
    QSqlQuery endSession_;
};
