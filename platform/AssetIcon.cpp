#include "platform/AssetIcon.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

QIcon AssetIcon::Of(const QString& name, const QString& disabled) {
    QIcon icon;
    Add(icon, name, QIcon::Normal);
    if (!disabled.isEmpty()) {
        Add(icon, disabled, QIcon::Disabled);
    }
    return icon;
}

void AssetIcon::Add(QIcon& icon, const QString& name, QIcon::Mode mode) {
    QStringList files{QStringLiteral(":/assets/%1.png").arg(name)};
    // As Qt does for a file: the double size only where a screen has more than one
    // pixel to a point.
    if (const QString twice = QStringLiteral(":/assets/%1@2x.png").arg(name);
        qApp->devicePixelRatio() > 1 && QFile::exists(twice)) {
        files.append(twice);
    }
    for (const QString& file : files) {
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        // The reader takes the ratio of an "@2x" picture from its name.
        const QImage picture = reader.read();
        if (!picture.isNull()) {
            icon.addPixmap(QPixmap::fromImage(picture), mode);
        }
    }
}
