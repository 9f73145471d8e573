#pragma once

#include "music/MediaDevice.h"

#include <QString>
#include <QStringList>
#include <functional>

// A media device that records every operation ("DeviceType", "FileName <path>",
// "Open", "Play", "Pause", "Close") and keeps the mode a real device would be in.
class RecordingMediaDevice : public MediaDevice {
public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };

    void SetDeviceType(MPDeviceType type) override;
    void SetFileName(const QString& fileName) override;
    void Open() override;
    void Play() override;
    void Pause() override;
    void Close() override;

    // The open file plays to its end: the device stops there.
    void ReachEnd();

    QStringList calls;
    Mode mode = Mode::NotOpen;
    QString fileName;
    QString openFile;
    // Decides whether a file opens; every file does unless told otherwise.
    std::function<bool(const QString& fileName)> canOpen = [](const QString&) { return true; };
};
