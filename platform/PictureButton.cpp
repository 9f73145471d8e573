#include "platform/PictureButton.h"

#include "platform/AssetIcon.h"

PictureButton::PictureButton(const QString& name, const QString& caption, const QString& picture,
                             QWidget* parent)
    : QPushButton(caption, parent) {
    setObjectName(name);
    // Outside a dialog this only lets the focused button take Enter.
    setAutoDefault(true);
    if (!picture.isEmpty()) {
        setIcon(AssetIcon::Of(picture, picture + QStringLiteral("_disabled")));
    }
}
