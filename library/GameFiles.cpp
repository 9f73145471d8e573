#include "library/GameFiles.h"

#include <QHash>

namespace {

using Kind = GameFiles::Kind;

struct Format {
    const char* extension;
    Kind kind;
};

// The one table of formats. The convertible ones are what the Qt image plugins,
// libheif and GStreamer read.
constexpr Format kFormats[] = {
    {"jpg", Kind::Picture},
    {"bmp", Kind::Picture},
    {"wav", Kind::Sound},
    {"jpeg", Kind::ConvertiblePicture},
    {"jpe", Kind::ConvertiblePicture},
    {"png", Kind::ConvertiblePicture},
    {"gif", Kind::ConvertiblePicture},
    {"webp", Kind::ConvertiblePicture},
    {"tif", Kind::ConvertiblePicture},
    {"tiff", Kind::ConvertiblePicture},
    {"heic", Kind::ConvertiblePicture},
    {"heif", Kind::ConvertiblePicture},
    {"mp3", Kind::ConvertibleSound},
    {"ogg", Kind::ConvertibleSound},
    {"oga", Kind::ConvertibleSound},
    {"opus", Kind::ConvertibleSound},
    {"flac", Kind::ConvertibleSound},
    {"m4a", Kind::ConvertibleSound},
    {"aac", Kind::ConvertibleSound},
    {"wma", Kind::ConvertibleSound},
    {"aif", Kind::ConvertibleSound},
    {"aiff", Kind::ConvertibleSound},
};

// Only the ASCII letters change case, as in the names the pairing builds.
QString AsciiLower(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() - 'A' + 'a');
        }
    }
    return text;
}

// Where the player's rule puts "wav" into `picture`; -1 when it finds no place.
qsizetype PairingAt(const QString& picture) {
    const QString name = AsciiLower(picture);
    return name.indexOf(name.contains(QLatin1String(".jpg")) ? QLatin1String("jpg")
                                                             : QLatin1String("bmp"));
}

// A dialog filter of the extensions of `kinds`, in both cases.
QString Filter(const QString& caption, std::initializer_list<Kind> kinds) {
    QStringList patterns;
    QStringList upper;
    for (const Kind kind : kinds) {
        for (const QString& extension : GameFiles::Extensions(kind)) {
            patterns.append(QStringLiteral("*.") + extension);
            upper.append(QStringLiteral("*.") + extension.toUpper());
        }
    }
    return QStringLiteral("%1 (%2);;Alla filer (*)").arg(caption, (patterns + upper).join(' '));
}

}  // namespace

GameFiles::Kind GameFiles::KindOf(const QString& fileName) {
    static const QHash<QString, Kind> kinds = [] {
        QHash<QString, Kind> table;
        for (const Format& format : kFormats) {
            table.insert(QString::fromLatin1(format.extension), format.kind);
        }
        return table;
    }();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? Kind::Other : kinds.value(fileName.mid(dot + 1).toLower(), Kind::Other);
}

QStringList GameFiles::Extensions(Kind kind) {
    QStringList extensions;
    for (const Format& format : kFormats) {
        if (format.kind == kind) {
            extensions.append(QString::fromLatin1(format.extension));
        }
    }
    return extensions;
}

QStringList GameFiles::PicturePatterns() {
    QStringList patterns;
    for (const QString& extension : Extensions(Kind::Picture)) {
        patterns.append(QStringLiteral("*.") + extension);
    }
    return patterns;
}

QString GameFiles::PictureFilter() {
    return Filter(QStringLiteral("Bilder"), {Kind::Picture, Kind::ConvertiblePicture});
}

QString GameFiles::SoundFilter() {
    return Filter(QStringLiteral("Ljud"), {Kind::Sound, Kind::ConvertibleSound});
}

QString GameFiles::SoundOf(const QString& picture) {
    return AsciiLower(SoundFileOf(picture));
}

QString GameFiles::SoundFileOf(const QString& picture) {
    QString name = picture;
    if (const qsizetype at = PairingAt(picture); at >= 0) {
        name.replace(at, 3, QStringLiteral("wav"));
    }
    return name;
}

bool GameFiles::Pairs(const QString& picture) {
    const qsizetype at = PairingAt(picture);
    return at > 0 && at == picture.size() - 3 && picture[at - 1] == QLatin1Char('.');
}

QString GameFiles::PairingTitle(const QString& title, const QString& extension) {
    QString safe = title;
    if (extension.compare(QLatin1String(".bmp"), Qt::CaseInsensitive) == 0) {
        safe.replace(QStringLiteral("bmp"), QStringLiteral("bitmap"), Qt::CaseInsensitive);
        safe.replace(QStringLiteral(".jpg"), QStringLiteral(".jpeg"), Qt::CaseInsensitive);
    } else {
        safe.replace(QStringLiteral("jpg"), QStringLiteral("jpeg"), Qt::CaseInsensitive);
    }
    return safe;
}
