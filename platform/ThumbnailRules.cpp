#include "platform/ThumbnailRules.h"

#include <QCryptographicHash>
#include <QDir>
#include <QUrl>

#include <algorithm>
#include <array>

#ifndef POMILO_VERSION
#error "POMILO_VERSION names the program's version"
#endif

namespace {

const QString kUri = QStringLiteral("Thumb::URI");
const QString kMTime = QStringLiteral("Thumb::MTime");
const QString kSize = QStringLiteral("Thumb::Size");
const QString kWidth = QStringLiteral("Thumb::Image::Width");
const QString kHeight = QStringLiteral("Thumb::Image::Height");
const QString kSoftware = QStringLiteral("Software");
// Our own texts, which other programs pass over.
const QString kMTimeNs = QStringLiteral("X-Pomilo::MTime-ns");
const QString kFailure = QStringLiteral("X-Pomilo::Failure");

constexpr qint64 kNanoseconds = 1000000000;

// Whole seconds of a time in nanoseconds, rounded down also before 1970.
qint64 SecondsOf(qint64 nanoseconds) {
    return nanoseconds >= 0 ? nanoseconds / kNanoseconds
                            : -((-nanoseconds + kNanoseconds - 1) / kNanoseconds);
}

// A whole number text; none for anything else.
std::optional<qint64> NumberOf(const QMap<QString, QString>& texts, const QString& key) {
    const auto found = texts.constFind(key);
    if (found == texts.cend()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 number = found->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

}  // namespace

QString ThumbnailRules::CacheRoot(const QString& xdgCacheHome, const QString& home) {
    if (!xdgCacheHome.isEmpty() && QDir::isAbsolutePath(xdgCacheHome)) {
        return QDir::cleanPath(xdgCacheHome + QStringLiteral("/thumbnails"));
    }
    if (!home.isEmpty() && QDir::isAbsolutePath(home)) {
        return QDir::cleanPath(home + QStringLiteral("/.cache/thumbnails"));
    }
    return {};
}

std::optional<ThumbnailRules::Folder> ThumbnailRules::FolderFor(QSize pixels) {
    static const std::array<Folder, 4> kFolders = {{{QStringLiteral("normal"), 128},
                                                    {QStringLiteral("large"), 256},
                                                    {QStringLiteral("x-large"), 512},
                                                    {QStringLiteral("xx-large"), 1024}}};
    const int longer = std::max(pixels.width(), pixels.height());
    for (const Folder& folder : kFolders) {
        if (longer <= folder.side) {
            return folder;
        }
    }
    return std::nullopt;
}

QString ThumbnailRules::FailFolder() {
    return QStringLiteral("fail/pomilo-" POMILO_VERSION);
}

QByteArray ThumbnailRules::Uri(const QString& path) {
    return QUrl::fromLocalFile(path).toEncoded();
}

QString ThumbnailRules::FileName(const QByteArray& uri) {
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".png");
}

QMap<QString, QString> ThumbnailRules::TextsFor(const QByteArray& uri, const FileStamp& stamp,
                                                QSize pictureSize, const QString& failure) {
    QMap<QString, QString> texts;
    texts.insert(kUri, QString::fromLatin1(uri));
    texts.insert(kMTime, QString::number(SecondsOf(stamp.modified)));
    texts.insert(kSize, QString::number(stamp.size));
    texts.insert(kMTimeNs, QString::number(stamp.modified));
    texts.insert(kSoftware, QStringLiteral("Pomilo " POMILO_VERSION));
    if (pictureSize.isValid()) {
        texts.insert(kWidth, QString::number(pictureSize.width()));
        texts.insert(kHeight, QString::number(pictureSize.height()));
    }
    if (!failure.isEmpty()) {
        texts.insert(kFailure, failure);
    }
    return texts;
}

ThumbnailRules::Verdict ThumbnailRules::Check(const QMap<QString, QString>& texts,
                                              const QByteArray& uri, const FileStamp& stamp) {
    if (texts.value(kUri) != QString::fromLatin1(uri)) {
        return Verdict::Foreign;
    }
    // Some programs write the time with a fraction of a second.
    const QString mtime = texts.value(kMTime).section(QLatin1Char('.'), 0, 0);
    bool ok = false;
    if (mtime.trimmed().toLongLong(&ok) != SecondsOf(stamp.modified) || !ok) {
        return Verdict::Stale;
    }
    const bool hasSize = texts.contains(kSize);
    if (hasSize && NumberOf(texts, kSize) != stamp.size) {
        return Verdict::Stale;
    }
    if (texts.contains(kMTimeNs) && NumberOf(texts, kMTimeNs) != stamp.modified) {
        return Verdict::Stale;
    }
    return Verdict::Current;
}

QString ThumbnailRules::FailureOf(const QMap<QString, QString>& texts) {
    return texts.value(kFailure);
}

QSize ThumbnailRules::PictureSizeOf(const QMap<QString, QString>& texts) {
    const std::optional<qint64> width = NumberOf(texts, kWidth);
    const std::optional<qint64> height = NumberOf(texts, kHeight);
    if (!width || !height || *width <= 0 || *height <= 0 || *width > INT_MAX || *height > INT_MAX) {
        return {};
    }
    return QSize(static_cast<int>(*width), static_cast<int>(*height));
}

bool ThumbnailRules::Covers(QSize thumbnail, QSize picture, QSize pixels) {
    return (picture.isValid() && thumbnail == picture) ||
           (thumbnail.width() >= pixels.width() && thumbnail.height() >= pixels.height());
}
