#include "maker/GameName.h"

#include <QRegularExpression>

QString GameName::Problem(const QString& name) {
    if (name.trimmed().isEmpty()) {
        return QStringLiteral("Spelet behöver ett namn.");
    }
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        return QStringLiteral("Ett spel kan inte heta \"%1\".").arg(name);
    }
    if (name.contains(QLatin1Char('/'))) {
        return QStringLiteral("Namnet får inte innehålla \"/\".");
    }
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control) {
            return QStringLiteral(
                "Namnet får inte innehålla styrtecken (som radbrytning eller tabb).");
        }
    }
    return QString();
}

QString GameName::Numbered(int index, int count, const QString& title) {
    const int width = qMax(2, static_cast<int>(QString::number(qMax(count, 1)).size()));
    QString safe = title;
    safe.replace(QStringLiteral("jpg"), QStringLiteral("jpeg"), Qt::CaseInsensitive);
    return QStringLiteral("%1 %2").arg(index + 1, width, 10, QLatin1Char('0')).arg(safe);
}

QString GameName::SoundOf(const QString& picture) {
    // The player looks the sound up without regard to case, so the maker keeps the
    // picture's own letters.
    const qsizetype dot = picture.lastIndexOf(QLatin1Char('.'));
    return picture.left(dot) + QStringLiteral(".wav");
}

QString GameName::TitleOf(const QString& fileName) {
    QString title = fileName;
    if (const qsizetype dot = title.lastIndexOf(QLatin1Char('.')); dot > 0) {
        title.truncate(dot);
    }
    static const QRegularExpression kNumber(QStringLiteral("^[0-9]+ (?=.)"));
    return title.remove(kNumber);
}
