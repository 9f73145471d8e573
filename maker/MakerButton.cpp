#include "maker/MakerButton.h"

#include "platform/PictureButton.h"

QPushButton* MakerButton::Make(QWidget* parent, const char* name, const char* caption,
                               const char* picture) {
    return new PictureButton(QString::fromUtf8(name), QString::fromUtf8(caption),
                             QString::fromUtf8(picture), parent);
}
