#pragma once

#include <QFile>
#include <QString>
#include <memory>

class QMediaPlayer;

// A file given to a media player by its name. The player's own way in is a file
// URL, which names UTF-8 paths only; a file whose name is not UTF-8 (one copied
// from an old Windows disk) is opened by the program and handed to the player as
// a stream. Keep the MediaFile as long as the player plays it.
class MediaFile {
public:
    // Makes the file that `fileName` names (relative names against the current
    // folder, without regard to case) the player's source. Returns the system's
    // reason when it cannot be opened, otherwise an empty text.
    QString SetSource(QMediaPlayer& player, const QString& fileName);

private:
    std::unique_ptr<QFile> stream_;
};
