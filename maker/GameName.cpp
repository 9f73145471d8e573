#include "maker/GameName.h"

#include "library/GameFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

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

QString GameName::PictureName(int index, int count, const QString& title,
                              const QString& extension) {
    const int width = qMax(2, static_cast<int>(QString::number(qMax(count, 1)).size()));
    const QString stem = QStringLiteral("%1 %2")
                             .arg(index + 1, width, 10, QLatin1Char('0'))
                             .arg(GameFiles::PairingTitle(title, extension));
    return Fitted(stem, extension) + extension;
}

QString GameName::Fitted(const QString& stem, const QString& tail) {
    const qsizetype room = kNameMax - QFile::encodeName(tail).size();
    if (QFile::encodeName(stem).size() <= room) {
        return stem;
    }
    // The longest start of `stem` that ends between two characters as a reader
    // sees them (a letter with its accents, a pair of surrogates) and fits.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stem);
    qsizetype fits = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (QFile::encodeName(stem.left(end)).size() > room) {
            break;
        }
        fits = end;
    }
    return stem.left(fits);
}

QString GameName::TitleOf(const QString& fileName) {
    QString title = fileName;
    if (const qsizetype dot = title.lastIndexOf(QLatin1Char('.')); dot > 0) {
        title.truncate(dot);
    }
    static const QRegularExpression kNumber(QStringLiteral("^[0-9]+ (?=.)"));
    return title.remove(kNumber);
}
