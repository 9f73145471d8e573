/*
 * Gives the player a local URL when the path's native bytes equal its UTF-8 form, and an opened
 * stream otherwise.
 */
#include "platform/MediaFile.h"

#include "platform/FileSystem.h"

#include <QMediaPlayer>
#include <QUrl>

QString MediaFile::SetSource(QMediaPlayer& player, const QString& fileName) {
    const QString path = FileSystem::AbsolutePath(FileSystem::ResolvePath(fileName));
    const QUrl url = QUrl::fromLocalFile(path);
    if (FileSystem::NativePath(path) == path.toUtf8()) {
        player.setSource(url);
        stream_.reset();
        return QString();
    }
    auto stream = std::make_unique<QFile>();
    if (const QString reason = FileSystem::OpenRegular(path, *stream); !reason.isEmpty()) {
        return reason;
    }
    // The URL only tells the player what kind of file the stream holds.
    player.setSourceDevice(stream.get(), url);
    // Frees the earlier stream only after the player has left it; a failed open changes neither.
    stream_ = std::move(stream);
    return QString();
}
