#include "platform/PictureButton.h"

PictureButton::PictureButton(const QString& name, const QString& caption, const QString& picture,
                             QWidget* parent)
    : QPushButton(caption, parent) {
    setObjectName(name);
    // Outside a dialog this only lets the focused button take Enter.
    setAutoDefault(true);
    if (!picture.isEmpty()) {
        QIcon icon(QStringLiteral(":/assets/%1.png").arg(picture));
        icon.addFile(QStringLiteral(":/assets/%1_disabled.png").arg(picture), QSize(),
                     QIcon::Disabled);
        setIcon(icon);
    }
}
