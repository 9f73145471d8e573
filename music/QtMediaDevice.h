#pragma once

#include "music/MediaDevice.h"
#include "platform/MediaFile.h"

#include <QMediaPlayer>
#include <QString>
#include <memory>

// The media device over Qt Multimedia. The decoder follows the file's content, so
// whatever music files the system can decode play (MP3, WAV, OGG, FLAC). Names are
// looked up without regard to case.
class QtMediaDevice : public MediaDevice {
public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };

    QtMediaDevice();
    ~QtMediaDevice() override;

    // Qt Multimedia always picks the decoder from the file, which is the automatic
    // choice; there is nothing to set.
    void SetDeviceType(MPDeviceType) override {}
    void SetFileName(const QString& fileName) override { fileName_ = fileName; }
    void Open() override;
    void Play() override;
    void Pause() override;
    void Close() override;

    Mode CurrentMode() const;
    // Milliseconds from the beginning of the open file.
    qint64 Position() const;

private:
    QMediaPlayer& Opened() const;

    QString fileName_;
    // The file the player plays; it outlives the player.
    MediaFile file_;
    // A new player for every file: a player that has just reported a file it could
    // not play may report the next one as unplayable too.
    std::unique_ptr<QMediaPlayer> player_;
};
