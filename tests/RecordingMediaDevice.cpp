/*
 * Follows the modes of a media device without playing sound, so a test can read both the calls
 * made and the state they led to. SetFileName only stores a name; Open asks canOpen about it, and
 * Play and Pause need its success. Operations are logged before they can throw, so `calls` also
 * holds the failed ones.
 */
#include "RecordingMediaDevice.h"

#include "platform/Failure.h"

void RecordingMediaDevice::SetDeviceType(MPDeviceType) {
    calls.append(QStringLiteral("DeviceType"));
}

void RecordingMediaDevice::SetFileName(const QString& name) {
    calls.append(QStringLiteral("FileName ") + name);
    fileName = name;
}

void RecordingMediaDevice::Open() {
    calls.append(QStringLiteral("Open"));
    // Reset before canOpen is asked, so a refused file also ends the one that was open.
    mode = Mode::NotOpen;
    openFile.clear();
    if (!canOpen(fileName)) {
        throw Failure(QStringLiteral("Cannot play \"%1\"").arg(fileName));
    }
    mode = Mode::Stopped;
    openFile = fileName;
}

void RecordingMediaDevice::Play() {
    calls.append(QStringLiteral("Play"));
    if (mode == Mode::NotOpen) {
        throw Failure(QStringLiteral("No music file is open"));
    }
    mode = Mode::Playing;
}

void RecordingMediaDevice::Pause() {
    calls.append(QStringLiteral("Pause"));
    if (mode == Mode::NotOpen) {
        throw Failure(QStringLiteral("No music file is open"));
    }
    // In the Stopped mode neither branch applies and Pause changes nothing.
    if (mode == Mode::Playing) {
        mode = Mode::Paused;
    } else if (mode == Mode::Paused) {
        mode = Mode::Playing;
    }
}

void RecordingMediaDevice::Close() {
    calls.append(QStringLiteral("Close"));
    mode = Mode::NotOpen;
    openFile.clear();
}

// Leaves no entry in `calls`, since the program did not ask for it; openFile stays set, so Play
// can start again.
void RecordingMediaDevice::ReachEnd() {
    if (mode == Mode::Playing) {
        mode = Mode::Stopped;
    }
}
