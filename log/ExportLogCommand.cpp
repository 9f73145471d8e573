#include "log/ExportLogCommand.h"

#include "log/LogCsv.h"
#include "log/LogStore.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

const auto kExportLog = QStringLiteral("--export-log");

}  // namespace

bool ExportLogCommand::Wanted(const QStringList& arguments) {
    return arguments.mid(1).contains(kExportLog);
}

QString ExportLogCommand::DefaultLog() {
    // As the windows choose their program folder, without making the user's one.
    const QString own = FileSystem::ProgramFileDir();
    const QString user = ProgramFolder::UserFolder();
    const bool mine = QFileInfo(own).isWritable() || user.isEmpty();
    return LogStore::FileIn(mine ? own : user);
}

int ExportLogCommand::Run(const QStringList& arguments, const QString& log, QTextStream& out,
                          QTextStream& err) {
    QString file;
    LogStore::Filter filter;
    bool usable = true;
    const QStringList given = arguments.mid(1);
    for (qsizetype i = 0; i < given.size(); ++i) {
        const bool valued = i + 1 < given.size();
        if (given[i] == kExportLog && valued && file.isEmpty()) {
            file = given[++i];
        } else if (given[i] == QLatin1String("--player") && valued && !filter.player) {
            filter.player = given[++i];
        } else if (given[i] == QLatin1String("--since") && valued && !filter.since) {
            const QDate since = QDate::fromString(given[++i], QStringLiteral("yyyy-MM-dd"));
            usable = usable && since.isValid();
            filter.since = since;
        } else {
            usable = false;
        }
    }
    if (!usable || file.isEmpty()) {
        err << "usage: pomilo --export-log FILE.csv [--player NAME] [--since YYYY-MM-DD]\n";
        return 2;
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
