#include "log/LogCsv.h"

#include <QIODevice>

namespace {

const QString kEnd = QStringLiteral("\r\n");

QString Millis(qint64 ms) {
    return ms < 0 ? QString() : QString::number(ms);
}

}  // namespace

QString LogCsv::Header() {
    return QStringLiteral(
               "session,player,game,mode,started,time_ms,event,device,input,outcome,reason,"
               "picture,response_ms,hold_ms") +
           kEnd;
}

QString LogCsv::Field(const QString& text) {
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                        (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quoted) {
        return text;
    }
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString LogCsv::Line(const LogStore::Row& row) {
    const PlayEvents::Event& e = row.event;
    const QStringList fields{QString::number(row.session),
                             Field(row.player),
                             Field(row.game),
                             row.mode,
                             row.started,
                             QString::number(e.timeMs),
                             PlayEvents::Name(e.kind),
                             PlayEvents::Name(e.device),
                             Field(e.input),
                             PlayEvents::Name(e.outcome),
                             PlayEvents::Name(e.reason),
                             Field(e.picture),
                             Millis(e.responseMs),
                             Millis(e.holdMs)};
    return fields.join(QLatin1Char(',')) + kEnd;
}

qint64 LogCsv::Write(const LogStore& store, const LogStore::Filter& filter, QIODevice& out) {
    bool written = out.write(Header().toUtf8()) >= 0;
    QByteArray lines;
    const qint64 rows = store.Rows(filter, [&](const LogStore::Row& row) {
        lines += Line(row).toUtf8();
        if (lines.size() > (1 << 16)) {
            written = written && out.write(lines) == lines.size();
            lines.clear();
        }
    });
    written = written && out.write(lines) == lines.size();
    return written ? rows : -1;
}
