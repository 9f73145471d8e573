#pragma once

#include "platform/PictureView.h"

#include <QStringList>

// A picture view that records what it was asked for: "clear" or the file name. A
// name starting with "trasig" fails to load, as damaged JPEG data does.
class RecordingPictureView : public PictureView {
public:
    void Clear() override;
    void LoadFromFile(const QString& fileName) override;

    QStringList calls;
};
