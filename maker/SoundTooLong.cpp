#include "maker/SoundTooLong.h"

#include <QStringList>
#include <cmath>

namespace {

QString Swedish(const QString& path, double seconds, int longestSeconds) {
    const QString limit = SoundTooLong::Length(longestSeconds);
    const QString length = seconds > 0
                               ? QStringLiteral("%1 långt").arg(SoundTooLong::Length(seconds))
                               : QStringLiteral("längre än %1").arg(limit);
    return QStringLiteral(
               "Ljudet \"%1\" är %2, men ett ljud till en bild får vara högst %3. Klipp ut den "
               "del som ska höras i ett ljudprogram och välj den i stället.")
        .arg(path, length, limit);
}

}  // namespace

SoundTooLong::SoundTooLong(const QString& path, double seconds, int longestSeconds)
    : Failure(Swedish(path, seconds, longestSeconds)),
      path_(path),
      seconds_(seconds),
      longestSeconds_(longestSeconds) {}

QString SoundTooLong::English() const {
    const QString limit = Length(longestSeconds_);
    const QString length = seconds_ > 0 ? QStringLiteral("lasts %1").arg(Length(seconds_))
                                        : QStringLiteral("lasts longer than %1").arg(limit);
    return QStringLiteral(
               "\"%1\" %2; a picture's sound may last %3 at most. Cut out the part "
               "to be heard with a sound editor.")
        .arg(path_, length, limit);
}

QString SoundTooLong::Length(double seconds) {
    const qint64 whole = std::llround(seconds);
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole / 60 % 60;
    const qint64 rest = whole % 60;
    QStringList parts;
    if (hours > 0) {
        parts.append(QStringLiteral("%1 h").arg(hours));
    }
    if (minutes > 0) {
        parts.append(QStringLiteral("%1 min").arg(minutes));
    }
    if (rest > 0 || parts.isEmpty()) {
        parts.append(QStringLiteral("%1 s").arg(rest));
    }
    return parts.join(QLatin1Char(' '));
}
