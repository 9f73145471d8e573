#include "log/LogStore.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QVariant>

namespace {

// "Pmlg": the program's mark in the file's header.
constexpr int kApplicationId = 0x506d6c67;
// SQLite's codes of a file that is damaged or no database.
constexpr int kCorrupt = 11;
constexpr int kNotADatabase = 26;
// The local time of a session's start as the file keeps it: ISO 8601 to the second.
const QString kStartedFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

QAtomicInt connections;

// The codes of the file: the values of PlayEvents' enumerations in their order,
// which never changes.
template <typename Enum>
int Code(Enum value) {
    return static_cast<int>(value);
}

template <typename Enum>
Enum FromCode(const QVariant& value, int count) {
    const int code = value.toInt();
    return static_cast<Enum>(code >= 0 && code < count ? code : 0);
}

QVariant Text(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

QVariant Millis(qint64 ms) {
    return ms < 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(ms);
}

qint64 MillisOf(const QVariant& value) {
    return value.isNull() ? -1 : value.toLongLong();
}

bool IsDamage(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == kCorrupt || code == kNotADatabase;
}

PlayEvents::Event EventOf(const QSqlQuery& query, int first) {
    PlayEvents::Event event;
    event.seq = query.value(first).toInt();
    event.timeMs = query.value(first + 1).toLongLong();
    event.kind = FromCode<PlayEvents::Kind>(query.value(first + 2), 6);
    event.device = FromCode<PlayEvents::Device>(query.value(first + 3), 5);
    event.input = query.value(first + 4).toString();
    event.outcome = FromCode<PlayEvents::Outcome>(query.value(first + 5), 3);
    event.reason = FromCode<PlayEvents::Reason>(query.value(first + 6), 5);
    event.action = FromCode<PlayEvents::Action>(query.value(first + 7), 5);
    event.picture = query.value(first + 8).toString();
    event.responseMs = MillisOf(query.value(first + 9));
    event.holdMs = MillisOf(query.value(first + 10));
    return event;
}

const char* const kEventColumns =
    "e.seq, e.time_ms, e.kind, e.device, e.input, e.outcome, e.reason, e.action, e.picture, "
    "e.response_ms, e.hold_ms";

// The kinds of event that are presses: a key, a click, a button.
const char* const kPresses = "kind IN (0, 2, 3)";

}  // namespace

QString LogStore::FileIn(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("Pomilo-logg.sqlite"));
}

LogStore::LogStore(const QString& path)
    : path_(path),
      connection_(QStringLiteral("pomilo-log-%1").arg(connections.fetchAndAddRelaxed(1))) {}

LogStore::~LogStore() {
    addSession_ = QSqlQuery();
    addEvent_ = QSqlQuery();
    setHold_ = QSqlQuery();
    endSession_ = QSqlQuery();
    if (db_.isValid()) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
    }
}

LogStore::Opening LogStore::OpenForWriting() {
    return Open(true);
}

LogStore::Opening LogStore::OpenForReading() {
    return Open(false);
}

LogStore::Opening LogStore::Open(bool writing) {
    const bool memory = path_ == QLatin1String(":memory:");
    if (!writing && !memory && !QFileInfo::exists(path_)) {
        return {State::Missing, {}};
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(path_);
    db_.setConnectOptions(writing
                              ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")
                              : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY"));
    const QString failed =
        QStringLiteral("Spelloggen %1 kan inte %2: %3. Spelet fortsätter utan logg.")
            .arg(QDir::toNativeSeparators(path_),
                 writing ? QStringLiteral("sparas") : QStringLiteral("läsas"));
    if (!db_.open()) {
        return {State::Failed, failed.arg(db_.lastError().databaseText())};
    }
    QSqlQuery query(db_);
    int application = 0;
    int version = 0;
    int tables = 0;
    bool read = query.exec(QStringLiteral("PRAGMA application_id")) && query.next();
    application = read ? query.value(0).toInt() : 0;
    read = read && query.exec(QStringLiteral("PRAGMA user_version")) && query.next();
    version = read ? query.value(0).toInt() : 0;
    read = read && query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && query.next();
    tables = read ? query.value(0).toInt() : 0;
    if (!read && !IsDamage(query.lastError())) {
        return {State::Failed, failed.arg(query.lastError().databaseText())};
    }
    bool sound = read;
    if (sound && application == kApplicationId) {
        if (version > kVersion) {
            db_.close();
            return {State::TooNew,
                    QStringLiteral("Spelloggen %1 är från en senare version av Pomilo och lämnas "
                                   "orörd. Ingen logg sparas.")
                        .arg(QDir::toNativeSeparators(path_))};
        }
        sound = query.exec(QStringLiteral("PRAGMA quick_check")) && query.next() &&
                query.value(0).toString() == QLatin1String("ok");
    } else if (sound) {
        // A file of another program, or some other file: only an empty one is ours.
        sound = application == 0 && version == 0 && tables == 0;
    }
    query.finish();
    Opening opened{State::Ready, {}};
    if (!sound) {
        if (!writing) {
            db_.close();
            return {State::Damaged, QStringLiteral("Spelloggen %1 är skadad eller ingen spellogg.")
                                        .arg(QDir::toNativeSeparators(path_))};
        }
        opened = SetAside(failed);
        if (opened.state != State::Ready) {
            return opened;
        }
        version = 0;
    }
    if (writing) {
        const bool made = query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
                          query.exec(QStringLiteral("PRAGMA synchronous=NORMAL")) &&
                          (version != 0 || MakeTables()) && Prepare();
        if (!made) {
            const QString why =
                (query.lastError().isValid() ? query.lastError() : db_.lastError()).databaseText();
            db_.close();
            return {State::Failed, failed.arg(why)};
        }
    }
    return opened;
}

LogStore::Opening LogStore::SetAside(const QString& failed) {
    db_.close();
    const QFileInfo file(path_);
    const QString stem = file.dir().filePath(file.completeBaseName() + QLatin1Char('-') +
                                             QDate::currentDate().toString(Qt::ISODate));
    QString aside = stem + QStringLiteral(".sqlite");
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        aside = stem + QStringLiteral("-%1.sqlite").arg(n);
    }
    if (!QFile::rename(path_, aside)) {
        return {State::Failed,
                failed.arg(QStringLiteral("den skadade filen gick inte att flytta"))};
    }
    // The write-ahead log belongs to the file set aside; the shared memory is rebuilt.
    QFile::rename(path_ + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    QFile::remove(path_ + QStringLiteral("-shm"));
    if (!db_.open()) {
        return {State::Failed, failed.arg(db_.lastError().databaseText())};
    }
    return {State::Ready,
            QStringLiteral("Spelloggen %1 var skadad eller ingen spellogg och har flyttats undan "
                           "till %2. En ny logg har börjats.")
                .arg(QDir::toNativeSeparators(path_), QDir::toNativeSeparators(aside))};
}

bool LogStore::MakeTables() {
    static const char* const kTables[] = {
        "CREATE TABLE sessions ("
        " id INTEGER PRIMARY KEY,"
        " player TEXT NOT NULL,"
        " game TEXT NOT NULL,"
        " mode INTEGER NOT NULL,"
        " started TEXT NOT NULL,"
        " duration_ms INTEGER,"
        " ended TEXT,"
        " accepted INTEGER,"
        " refused INTEGER,"
        " median_ms INTEGER)",
        "CREATE INDEX sessions_by_player ON sessions (player, started)",
        "CREATE INDEX sessions_by_start ON sessions (started)",
        "CREATE TABLE events ("
        " session INTEGER NOT NULL,"
        " seq INTEGER NOT NULL,"
        " time_ms INTEGER NOT NULL,"
        " kind INTEGER NOT NULL,"
        " device INTEGER NOT NULL,"
        " input TEXT,"
        " outcome INTEGER NOT NULL,"
        " reason INTEGER NOT NULL,"
        " action INTEGER NOT NULL,"
        " picture TEXT,"
        " response_ms INTEGER,"
        " hold_ms INTEGER,"
        " PRIMARY KEY (session, seq)) WITHOUT ROWID",
    };
    if (!db_.transaction()) {
        return false;
    }
    QSqlQuery query(db_);
    for (const char* table : kTables) {
        if (!query.exec(QString::fromLatin1(table))) {
            db_.rollback();
            return false;
        }
    }
    const bool marked =
        query.exec(QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId)) &&
        query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kVersion));
    return marked ? db_.commit() : (db_.rollback(), false);
}

bool LogStore::Prepare() {
    addSession_ = QSqlQuery(db_);
    addEvent_ = QSqlQuery(db_);
    setHold_ = QSqlQuery(db_);
    endSession_ = QSqlQuery(db_);
    return addSession_.prepare(QStringLiteral(
               "INSERT INTO sessions (player, game, mode, started) VALUES (?, ?, ?, ?)")) &&
           addEvent_.prepare(QStringLiteral(
               "INSERT INTO events (session, seq, time_ms, kind, device, input, outcome, reason, "
               "action, picture, response_ms, hold_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
               "?)")) &&
           setHold_.prepare(
               QStringLiteral("UPDATE events SET hold_ms = ? WHERE session = ? AND seq = ?")) &&
           endSession_.prepare(QStringLiteral(
               "UPDATE sessions SET duration_ms = ?, ended = ?, accepted = ?, refused = ?, "
               "median_ms = ? WHERE id = ?"));
}

bool LogStore::Write(const std::vector<Op>& ops, QHash<int, qint64>& sessions, QString& error) {
    if (!db_.transaction()) {
        error = db_.lastError().databaseText();
        return false;
    }
    QSqlQuery* failed = nullptr;
    for (const Op& op : ops) {
        if (op.type == Op::Type::Begin) {
            addSession_.addBindValue(op.player);
            addSession_.addBindValue(op.begun.game);
            addSession_.addBindValue(Code(op.begun.mode));
            addSession_.addBindValue(op.begun.started.toString(kStartedFormat));
            if (!addSession_.exec()) {
                failed = &addSession_;
                break;
            }
            sessions.insert(op.session, addSession_.lastInsertId().toLongLong());
            continue;
        }
        const auto known = sessions.constFind(op.session);
        if (known == sessions.constEnd()) {
            continue;
        }
        const qint64 id = *known;
        if (op.type == Op::Type::End) {
            const SessionSummary sum = Summarise(id);
            for (const QVariant& value :
                 {QVariant(op.durationMs), QVariant(op.how), QVariant(sum.accepted),
                  QVariant(sum.refused), Millis(sum.medianMs), QVariant(id)}) {
                endSession_.addBindValue(value);
            }
            if (!endSession_.exec()) {
                failed = &endSession_;
                break;
            }
            sessions.remove(op.session);
            continue;
        }
        const PlayEvents::Event& e = op.event;
        for (const QVariant& value :
             {QVariant(id), QVariant(e.seq), QVariant(e.timeMs), QVariant(Code(e.kind)),
              QVariant(Code(e.device)), Text(e.input), QVariant(Code(e.outcome)),
              QVariant(Code(e.reason)), QVariant(Code(e.action)), Text(e.picture),
              Millis(e.responseMs), Millis(e.holdMs)}) {
            addEvent_.addBindValue(value);
        }
        if (!addEvent_.exec()) {
            failed = &addEvent_;
            break;
        }
        if (e.kind == PlayEvents::Kind::Release && e.pressSeq >= 0 && e.holdMs >= 0) {
            setHold_.addBindValue(e.holdMs);
            setHold_.addBindValue(id);
            setHold_.addBindValue(e.pressSeq);
            if (!setHold_.exec()) {
                failed = &setHold_;
                break;
            }
        }
    }
    if (failed == nullptr && db_.commit()) {
        return true;
    }
    error = (failed != nullptr ? failed->lastError() : db_.lastError()).databaseText();
    db_.rollback();
    return false;
}

SessionSummary LogStore::Summarise(qint64 session) const {
    SessionSummary sum;
    QSqlQuery counts(db_);
    counts.prepare(QStringLiteral("SELECT coalesce(sum(outcome = 1 AND %1), 0), "
                                  "coalesce(sum(outcome = 2 AND %1), 0), coalesce(max(time_ms), 0) "
                                  "FROM events WHERE session = ?")
                       .arg(QLatin1String(kPresses)));
    counts.addBindValue(session);
    if (counts.exec() && counts.next()) {
        sum.accepted = counts.value(0).toInt();
        sum.refused = counts.value(1).toInt();
        sum.durationMs = counts.value(2).toLongLong();
    }
    QSqlQuery responses(db_);
    responses.setForwardOnly(true);
    responses.prepare(QStringLiteral(
        "SELECT response_ms FROM events WHERE session = ? AND response_ms IS NOT NULL"));
    responses.addBindValue(session);
    std::vector<qint64> values;
    if (responses.exec()) {
        while (responses.next()) {
            values.push_back(responses.value(0).toLongLong());
        }
    }
    sum.medianMs = SessionSummary::Median(std::move(values));
    return sum;
}

QString LogStore::Where(const Filter& filter) const {
    QStringList clauses{QStringLiteral("1")};
    if (filter.player) {
        clauses << QStringLiteral("s.player = :player");
    }
    if (filter.since) {
        clauses << QStringLiteral("s.started >= :since");
    }
    if (filter.until) {
        clauses << QStringLiteral("s.started < :until");
    }
    return clauses.join(QStringLiteral(" AND "));
}

void LogStore::Bind(QSqlQuery& query, const Filter& filter) const {
    if (filter.player) {
        query.bindValue(QStringLiteral(":player"), *filter.player);
    }
    if (filter.since) {
        query.bindValue(QStringLiteral(":since"), filter.since->toString(Qt::ISODate));
    }
    if (filter.until) {
        query.bindValue(QStringLiteral(":until"), filter.until->addDays(1).toString(Qt::ISODate));
    }
}

QStringList LogStore::Players() const {
    QStringList players;
    QSqlQuery query(db_);
    if (query.exec(QStringLiteral("SELECT DISTINCT player FROM sessions ORDER BY player"))) {
        while (query.next()) {
            players << query.value(0).toString();
        }
    }
    return players;
}

std::vector<SessionSummary> LogStore::Sessions(const Filter& filter) const {
    std::vector<SessionSummary> sessions;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT s.id, s.player, s.game, s.mode, s.started, s.duration_ms, "
                                 "s.ended, s.accepted, s.refused, s.median_ms FROM sessions s "
                                 "WHERE %1 ORDER BY s.started, s.id")
                      .arg(Where(filter)));
    Bind(query, filter);
    if (!query.exec()) {
        return sessions;
    }
    while (query.next()) {
        SessionSummary sum;
        const qint64 id = query.value(0).toLongLong();
        if (query.value(7).isNull()) {
            // Never ended: summed up from what reached the file.
            sum = Summarise(id);
        } else {
            sum.durationMs = query.value(5).toLongLong();
            sum.accepted = query.value(7).toInt();
            sum.refused = query.value(8).toInt();
            sum.medianMs = MillisOf(query.value(9));
        }
        sum.id = id;
        sum.player = query.value(1).toString();
        sum.game = query.value(2).toString();
        sum.mode = FromCode<PlayEvents::Mode>(query.value(3), 3);
        sum.started = QDateTime::fromString(query.value(4).toString(), kStartedFormat);
        sum.how = query.value(6).toString();
        sessions.push_back(std::move(sum));
    }
    return sessions;
}

std::vector<PlayEvents::Event> LogStore::Events(qint64 session) const {
    std::vector<PlayEvents::Event> events;
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM events e WHERE e.session = ? ORDER BY e.seq")
                      .arg(QLatin1String(kEventColumns)));
    query.addBindValue(session);
    if (query.exec()) {
        while (query.next()) {
            events.push_back(EventOf(query, 0));
        }
    }
    return events;
}

qint64 LogStore::Rows(const Filter& filter, const std::function<void(const Row&)>& row) const {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT s.id, s.player, s.game, s.mode, s.started, %1 "
                                 "FROM sessions s JOIN events e ON e.session = s.id "
                                 "WHERE %2 ORDER BY s.started, s.id, e.seq")
                      .arg(QLatin1String(kEventColumns), Where(filter)));
    Bind(query, filter);
    qint64 count = 0;
    if (!query.exec()) {
        return -1;
    }
    Row current;
    while (query.next()) {
        current.session = query.value(0).toLongLong();
        current.player = query.value(1).toString();
        current.game = query.value(2).toString();
        current.mode = PlayEvents::Name(FromCode<PlayEvents::Mode>(query.value(3), 3));
        current.started = query.value(4).toString();
        current.event = EventOf(query, 5);
        row(current);
        ++count;
    }
    return count;
}

int LogStore::Delete(const Filter& filter) {
    if (!db_.transaction()) {
        return 0;
    }
    const QString chosen =
        QStringLiteral("SELECT s.id FROM sessions s WHERE %1").arg(Where(filter));
    QSqlQuery events(db_);
    events.prepare(QStringLiteral("DELETE FROM events WHERE session IN (%1)").arg(chosen));
    Bind(events, filter);
    QSqlQuery sessions(db_);
    sessions.prepare(QStringLiteral("DELETE FROM sessions WHERE id IN (%1)").arg(chosen));
    Bind(sessions, filter);
    if (events.exec() && sessions.exec() && db_.commit()) {
        return sessions.numRowsAffected();
    }
    db_.rollback();
    return 0;
}

bool LogStore::IntegrityOk() const {
    QSqlQuery query(db_);
    return query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next() &&
           query.value(0).toString() == QLatin1String("ok");
}
