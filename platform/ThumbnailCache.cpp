#include "platform/ThumbnailCache.h"

#include "platform/DecodeJob.h"
#include "platform/PngTexts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QThreadPool>

namespace {

constexpr QFile::Permissions kOwnFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnFolder = kOwnFile | QFile::ExeOwner;
// Qt's PNG quality, from which it takes the compression level: 70 is level 2.
constexpr int kPngQuality = 70;

// The largest thumbnail file read: one of 1024 x 1024 pixels without compression.
constexpr qint64 kLargestFile = 1024LL * 1024 * 4 + (64 << 10);

// The texts and, when asked for, the pixels of the PNG file `fileName`, read only
// when its texts are current for the picture and its pixels fit a square of
// `side`; nothing for a file that is not a regular file, not a PNG, or damaged.
struct Read {
    QMap<QString, QString> texts;
    QImage image;
};

std::optional<Read> ReadPng(const QString& fileName, const QByteArray& uri, const FileStamp& stamp,
                            int side, bool pixels) {
    QFile file;
    if (!FileSystem::OpenRegular(fileName, file).isEmpty() || file.size() > kLargestFile) {
        return std::nullopt;
    }
    QByteArray png = file.read(kLargestFile);
    std::optional<QMap<QString, QString>> texts = PngTexts::Read(png);
    if (!texts || ThumbnailRules::Check(*texts, uri, stamp) != ThumbnailRules::Verdict::Current) {
        return std::nullopt;
    }
    Read read{std::move(*texts), QImage()};
    if (!pixels) {
        return read;
    }
    QBuffer buffer(&png);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > side || size.height() > side ||
        !reader.read(&read.image) || read.image.size() != size) {
        return std::nullopt;
    }
    return read;
}

// Makes the folder `path` and those above it that are missing, each the user's
// alone; false when it is not a folder then.
bool MakeFolder(const QString& path) {
    if (QFileInfo(path).isDir()) {
        return true;
    }
    const QString parent = QFileInfo(path).path();
    if (parent == path || !MakeFolder(parent)) {
        return false;
    }
    return QDir().mkdir(path, kOwnFolder) || QFileInfo(path).isDir();
}

bool WritePng(const QString& fileName, const QImage& image, const QMap<QString, QString>& texts) {
    QByteArray png;
    QBuffer buffer(&png);
    QImageWriter writer(&buffer, "png");
    // Light compression: a thumbnail is written on a thread the next pictures are
    // decoded on, and read far more often than written.
    writer.setQuality(kPngQuality);
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(image)) {
        return false;
    }
    png = PngTexts::Insert(png, texts);
    if (png.isEmpty() || !MakeFolder(QFileInfo(fileName).path())) {
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnFile) ||
        file.write(png) != png.size()) {
        return false;  // the temporary file goes with `file`
    }
    return file.commit();
}

// The picture drawn over `pixels` from its thumbnail.
QImage Stretched(const QImage& thumbnail, QSize pixels, qreal ratio) {
    QImage drawn = thumbnail.size() == pixels
                       ? thumbnail
                       : thumbnail.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    drawn.setDevicePixelRatio(ratio);
    return drawn;
}

}  // namespace

ThumbnailCache ThumbnailCache::User() {
    return ThumbnailCache(ThumbnailRules::CacheRoot(qEnvironmentVariable("XDG_CACHE_HOME"),
                                                    qEnvironmentVariable("HOME")));
}

ThumbnailCache::ThumbnailCache(QString root) : root_(std::move(root)) {}

QString ThumbnailCache::FileOf(const QString& path, const QString& folder) const {
    return root_ + QLatin1Char('/') + folder + QLatin1Char('/') +
           ThumbnailRules::FileName(ThumbnailRules::Uri(path));
}

std::optional<QImage> ThumbnailCache::Find(const QString& path, const FileStamp& stamp,
                                           const ThumbnailRules::Folder& folder,
                                           QSize* pictureSize) const {
    if (root_.isEmpty()) {
        return std::nullopt;
    }
    std::optional<Read> read =
        ReadPng(FileOf(path, folder.name), ThumbnailRules::Uri(path), stamp, folder.side, true);
    if (!read) {
        return std::nullopt;
    }
    if (pictureSize) {
        *pictureSize = ThumbnailRules::PictureSizeOf(read->texts);
    }
    return read->image;
}

std::optional<QString> ThumbnailCache::FindFailure(const QString& path,
                                                   const FileStamp& stamp) const {
    if (root_.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<Read> read = ReadPng(FileOf(path, ThumbnailRules::FailFolder()),
                                             ThumbnailRules::Uri(path), stamp, 1, false);
    const QString failure = read ? ThumbnailRules::FailureOf(read->texts) : QString();
    return failure.isEmpty() ? std::nullopt : std::optional<QString>(failure);
}

bool ThumbnailCache::Store(const QString& path, const FileStamp& stamp,
                           const ThumbnailRules::Folder& folder, const QImage& thumbnail,
                           QSize pictureSize) const {
    return !root_.isEmpty() &&
           WritePng(FileOf(path, folder.name), thumbnail,
                    ThumbnailRules::TextsFor(ThumbnailRules::Uri(path), stamp, pictureSize));
}

bool ThumbnailCache::StoreFailure(const QString& path, const FileStamp& stamp,
                                  const QString& message) const {
    QImage mark(1, 1, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    return !root_.isEmpty() &&
           WritePng(FileOf(path, ThumbnailRules::FailFolder()), mark,
                    ThumbnailRules::TextsFor(ThumbnailRules::Uri(path), stamp, QSize(), message));
}

ImageView::Decoded ThumbnailCache::DecodeStretched(const QString& fileName, QSize viewSize,
                                                   qreal ratio,
                                                   const std::atomic<bool>* stop) const {
    const QSize pixels = (viewSize * ratio).expandedTo(QSize(1, 1));
    const std::optional<ThumbnailRules::Folder> folder = ThumbnailRules::FolderFor(pixels);
    const std::optional<FileStamp> stamp = FileSystem::StampOf(fileName);
    if (root_.isEmpty() || !folder || !stamp || fileName.startsWith(QLatin1String(":/"))) {
        return ImageView::DecodeForView(fileName, viewSize, true, false, ratio, stop);
    }
    const QString path = FileSystem::AbsolutePath(FileSystem::ResolvePath(fileName));
    ImageView::Decoded picture;
    if (const std::optional<QString> failure = FindFailure(path, *stamp)) {
        picture.error = *failure;
        picture.stamp = *stamp;
        return picture;
    }
    QSize pictureSize;
    if (const std::optional<QImage> thumbnail = Find(path, *stamp, *folder, &pictureSize);
        thumbnail && ThumbnailRules::Covers(thumbnail->size(), pictureSize, pixels)) {
        picture.path = path;
        picture.stamp = *stamp;
        picture.pictureSize = pictureSize.isValid() ? pictureSize : thumbnail->size();
        picture.image = Stretched(*thumbnail, pixels, ratio);
        return picture;
    }
    picture =
        ImageView::DecodeForView(fileName, QSize(folder->side, folder->side), false, true, 1, stop);
    if (stop && *stop) {
        return picture;
    }
    const ThumbnailCache cache = *this;
    if (!picture.error.isEmpty()) {
        // Only a file that opened was found damaged; one that could not be opened
        // may open later without changing.
        if (picture.stamp.size >= 0) {
            DecodeJob::Pool().start(
                [cache, path, picture] { cache.StoreFailure(path, picture.stamp, picture.error); });
        }
        return picture;
    }
    if (!ThumbnailRules::Covers(picture.image.size(), picture.pictureSize, pixels)) {
        return ImageView::DecodeForView(fileName, viewSize, true, false, ratio, stop);
    }
    DecodeJob::Pool().start([cache, path, picture, folder = *folder] {
        cache.Store(path, picture.stamp, folder, picture.image, picture.pictureSize);
    });
    picture.image = Stretched(picture.image, pixels, ratio);
    return picture;
}
