#pragma once

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QMap>
#include <QSize>
#include <QString>
#include <optional>

// The rules of the desktop's shared thumbnail cache, which file managers and
// picture viewers read and write too: where it is, which of its size folders a
// thumbnail drawn at a given size comes from, what a thumbnail file is named, the
// texts it carries and when they show it to be the current thumbnail of a picture.
//
// A thumbnail is a PNG of the picture turned upright and shrunk to fit a square of
// its folder's side (never enlarged), named by the MD5 of the picture's URI. Its
// texts name the URI, the picture file's time of change in whole seconds and its
// size in bytes; ours add the time to the nanosecond, so that a picture replaced
// within the same second by another of the same size is not taken for the old one.
// Pictures that could not be decoded are marked in a fail folder of this program's
// version, with the failure message.
class ThumbnailRules {
public:
    // A size folder: its name and the side of the square its thumbnails fit.
    struct Folder {
        QString name;
        int side = 0;
        bool operator==(const Folder&) const = default;
    };

    // What a thumbnail's texts say of it for one picture file.
    enum class Verdict {
        Current,  // the picture as the file now holds it
        Stale,    // the file has changed since, or the texts do not say when
        Foreign,  // another file's thumbnail, or no URI at all
    };

    // The cache folder: "thumbnails" in $XDG_CACHE_HOME when that is a full path,
    // otherwise in ".cache" of the home folder `home`; empty when neither is known.
    static QString CacheRoot(const QString& xdgCacheHome, const QString& home);

    // The smallest size folder whose thumbnails cover a picture drawn at `pixels`
    // (device pixels) in both directions: "normal" (128), "large" (256), "x-large"
    // (512), "xx-large" (1024). None when the picture is drawn larger than the
    // largest.
    static std::optional<Folder> FolderFor(QSize pixels);

    // The folder, below the cache folder, that marks this program's failures.
    static QString FailFolder();

    // The URI of the picture file at the full path `path`.
    static QByteArray Uri(const QString& path);
    // The thumbnail's file name for the picture of URI `uri`.
    static QString FileName(const QByteArray& uri);

    // The texts of a thumbnail of the picture of URI `uri` whose file has `stamp`,
    // upright of size `pictureSize` (not written when invalid); a failure's texts
    // add its message `failure`.
    static QMap<QString, QString> TextsFor(const QByteArray& uri, const FileStamp& stamp,
                                           QSize pictureSize, const QString& failure = QString());
    // What the texts `texts` of a thumbnail say of it for the picture of URI `uri`
    // whose file now has `stamp`.
    static Verdict Check(const QMap<QString, QString>& texts, const QByteArray& uri,
                         const FileStamp& stamp);
    // The failure message a failure's texts carry.
    static QString FailureOf(const QMap<QString, QString>& texts);
    // The picture's own size that a thumbnail's texts give; invalid when they do not.
    static QSize PictureSizeOf(const QMap<QString, QString>& texts);

    // Whether a thumbnail of size `thumbnail` can be drawn at `pixels` without being
    // enlarged in either direction, or is the picture itself, of size `picture`
    // (invalid when not known), so that nothing better can be had from the file.
    static bool Covers(QSize thumbnail, QSize picture, QSize pixels);
};
