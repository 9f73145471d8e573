/*
 * Logs picture requests in order; a name that fails throws before it is logged and leaves no
 * entry.
 */
#include "RecordingPictureView.h"

#include "platform/Failure.h"

void RecordingPictureView::Clear() {
    calls.append(QStringLiteral("clear"));
}

void RecordingPictureView::LoadFromFile(const QString& fileName) {
    if (fileName.startsWith(QLatin1String("trasig"))) {
        throw Failure(QStringLiteral("JPEG error #53"));
    }
    calls.append(fileName);
}
