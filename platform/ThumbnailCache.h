#pragma once

#include "platform/FileSystem.h"
#include "platform/ImageView.h"
#include "platform/ThumbnailRules.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <optional>

// The desktop's shared thumbnail cache (ThumbnailRules) on disk: reads a picture's
// thumbnail when it is current, and writes the thumbnails and failure marks of the
// pictures it decodes, each under a temporary name first and then renamed, so that
// a reader never meets one half written; files are the user's alone (0600), and so
// are the folders it makes (0700). A cache that cannot be read or written is simply
// passed over: a folder in the way that is a file, one without the rights, a full
// disk. A thumbnail that cannot be read, one of another picture and one of an older
// file are passed over and replaced. Safe to use on any thread.
class ThumbnailCache {
public:
    // The cache of the user that the environment names ($XDG_CACHE_HOME, $HOME).
    static ThumbnailCache User();

    // The cache in the folder `root`; an empty `root` is no cache at all.
    explicit ThumbnailCache(QString root);

    // A picture for a view of `viewSize` points that stretches it over its whole
    // area, on a screen of device pixel ratio `ratio`, taken from the picture's
    // thumbnail, as ImageView::DecodeForView gives it. A thumbnail that is current
    // and large enough is read instead of the picture; otherwise the picture is
    // decoded to its thumbnail, which is then written on the decoding pool (a
    // failure mark when the picture cannot be decoded), and the picture is drawn
    // from it all the same, so that it looks the same whether it came from the
    // cache or not. A picture drawn larger than any thumbnail, or more than a
    // thumbnail covers, is decoded straight for the view.
    ImageView::Decoded DecodeStretched(const QString& fileName, QSize viewSize, qreal ratio,
                                       const std::atomic<bool>* stop = nullptr) const;

    // The current thumbnail in `folder` of the picture at the full path `path`
    // whose file has `stamp`; none when there is none, or it is of another picture,
    // of an older file, damaged or larger than its folder allows. `pictureSize`
    // gets the picture's own size that the thumbnail names, if any.
    std::optional<QImage> Find(const QString& path, const FileStamp& stamp,
                               const ThumbnailRules::Folder& folder,
                               QSize* pictureSize = nullptr) const;
    // The failure message that a current failure mark holds for the picture;
    // none when there is no current mark.
    std::optional<QString> FindFailure(const QString& path, const FileStamp& stamp) const;

    // Writes `thumbnail` into `folder` as the thumbnail of the picture at the full
    // path `path`, of size `pictureSize`, whose file had `stamp`. False when it
    // could not be written; nothing is left behind then.
    bool Store(const QString& path, const FileStamp& stamp, const ThumbnailRules::Folder& folder,
               const QImage& thumbnail, QSize pictureSize) const;
    // Marks the picture as one that cannot be decoded, with the failure `message`.
    bool StoreFailure(const QString& path, const FileStamp& stamp, const QString& message) const;

    // The file that holds the thumbnail of the picture at `path` in the folder
    // `folder` ("normal", ..., or the fail folder).
    QString FileOf(const QString& path, const QString& folder) const;

private:
    QString root_;
};
