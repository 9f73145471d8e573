#include "log/ExportLogCommand.h"

#include "log/LogCsv.h"
#include "log/LogStore.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

QString ExportLogCommand::DefaultLog() {
    // As the windows choose their program folder, without making the user's one.
    const QString own = FileSystem::ProgramFileDir();
    const QString user = ProgramFolder::UserFolder();
    const bool mine = QFileInfo(own).isWritable() || user.isEmpty();
    return LogStore::FileIn(mine ? own : user);
}

int ExportLogCommand::Run(const QString& file, const QString& player, const QString& since,
                          const QString& log, QTextStream& out, QTextStream& err) {
    LogStore::Filter filter;
    if (!player.isNull()) {
        filter.player = player;
    }
    if (!since.isNull()) {
        filter.since = QDate::fromString(since, QStringLiteral("yyyy-MM-dd"));
        if (!filter.since->isValid()) {
            err << "pomilo: --since wants a day as YYYY-MM-DD, not '" << since << "'\n";
            return 2;
        }
    }
    LogStore store(log);
    const LogStore::Opening opened = store.OpenForReading();
    if (opened.state == LogStore::State::Missing) {
        out << "pomilo: nothing to export: there is no session log at "
            << QDir::toNativeSeparators(log) << '\n';
        return 1;
    }
    if (opened.state != LogStore::State::Ready) {
        const char* why =
            opened.state == LogStore::State::TooNew ? "it was written by a later version of Pomilo"
            : opened.state == LogStore::State::Damaged ? "it is damaged or no session log"
                                                       : "it cannot be opened";
        err << "pomilo: the session log " << QDir::toNativeSeparators(log)
            << " cannot be read: " << why << '\n';
        return 2;
    }
    QSaveFile csv(file);
    if (!csv.open(QIODevice::WriteOnly)) {
        err << "pomilo: cannot write " << file << ": " << csv.errorString() << '\n';
        return 2;
    }
    const qint64 rows = LogCsv::Write(store, filter, csv);
    if (rows == 0) {
        csv.cancelWriting();
        out << "pomilo: nothing to export\n";
        return 1;
    }
    if (rows < 0 || !csv.commit()) {
        csv.cancelWriting();
        err << "pomilo: cannot write " << file << ": " << csv.errorString() << '\n';
        return 2;
    }
    out << "pomilo: wrote " << rows << " events to " << file << '\n';
    return 0;
}
