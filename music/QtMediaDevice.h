#pragma once

#include "music/MediaDevice.h"

#include <QString>
#include <memory>

// The media device over Qt Multimedia. The decoder follows the file's content, so
// whatever music files the system can decode play (MP3, WAV, OGG, FLAC). Names are
// looked up without regard to case.
//
// The player lives on the media thread (see MediaThread), so that a sound server
// that does not answer never holds the window thread: Open waits for the file to
// be recognised while the window goes on drawing, at most kOpenTimeoutMs; Play,
// Pause and Close hand their command over and return at once. The mode and the
// position are the player's as last reported after the latest command.
class QtMediaDevice : public MediaDevice {
public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };

    // How long Open waits for a file to be recognised. A playable or unplayable
    // file is told apart within milliseconds; the first file of a run may wait for
    // the media framework to start.
    static constexpr int kOpenTimeoutMs = 5000;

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
    struct Session;
    Session& Opened() const;

    QString fileName_;
    // The open file; a new player for every file, since a player that has just
    // reported a file it could not play may report the next one as unplayable too.
    std::shared_ptr<Session> session_;
};
