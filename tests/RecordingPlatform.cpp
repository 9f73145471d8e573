#include "RecordingPlatform.h"

#include <QCoreApplication>

RecordingPlatform::RecordingPlatform() : previous_(nullptr) { Platform::Set(this); }

RecordingPlatform::~RecordingPlatform() { Platform::Set(previous_); }

bool RecordingPlatform::SelectDirectory(QString& directory) {
    chooserStarts.append(directory);
    return chooser ? chooser(directory) : false;
}

void RecordingPlatform::ProcessMessages() {
    ++processMessagesCalls;
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}
