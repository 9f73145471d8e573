#pragma once

#include <QString>

// How a media device picks what plays a file: only the automatic choice, from the
// file itself, is used.
enum class MPDeviceType { dtAutoSelect };

// A device that plays one music file at a time, in the background. Every operation
// but Close throws Failure when it cannot do its work.
class MediaDevice {
public:
    virtual ~MediaDevice() = default;

    virtual void SetDeviceType(MPDeviceType type) = 0;
    // The file that the next Open opens.
    virtual void SetFileName(const QString& fileName) = 0;
    // Closes any file the device holds, then opens FileName and returns when it is
    // open, stopped at its beginning. Fails when the file cannot be played as media,
    // and then holds no file.
    virtual void Open() = 0;
    // Starts playing from the present position (from the beginning when the file
    // has played to its end) and returns at once. Fails when no file is open.
    virtual void Play() = 0;
    // Pauses when playing, resumes when paused, does nothing otherwise. Fails when no
    // file is open.
    virtual void Pause() = 0;
    // Stops the music and closes the file; does nothing when none is open.
    virtual void Close() = 0;
};
