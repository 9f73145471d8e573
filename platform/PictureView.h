#pragma once

#include <QString>

// A view that shows one picture: the logic clears it and loads files into it by
// name, relative to the current folder. Loading throws Failure with the message of
// the picture service ("Unknown picture file extension (.%s)", the cannot-open
// message, "JPEG error #%d"); the view is then left empty.
class PictureView {
public:
    virtual ~PictureView() = default;
    virtual void Clear() = 0;
    virtual void LoadFromFile(const QString& fileName) = 0;
};
