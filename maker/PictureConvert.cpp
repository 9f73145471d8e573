#include "maker/PictureConvert.h"

#include "maker/HeifReader.h"
#include "maker/ScaledReader.h"

#include "platform/Failure.h"
#include "platform/FileSystem.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {

Failure Unreadable(const QString& path, const QString& why) {
    return Failure(QStringLiteral("Bilden \"%1\" kunde inte läsas (%2).").arg(path, why));
}

QImage ReadQt(const QString& path, QFile& file) {
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!size.isValid()) {
        throw Unreadable(path, reader.errorString());
    }
    // The scaled size is that of the picture as stored, before it is turned.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize upright = turned ? size.transposed() : size;
    const QSize fitted = PictureConvert::Fitted(upright);
    if (fitted != upright) {
        reader.setScaledSize(turned ? fitted.transposed() : fitted);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw Unreadable(path, reader.errorString());
    }
    return image;
}

}  // namespace

QSize PictureConvert::Fitted(QSize size) {
    if (size.width() <= kWidth && size.height() <= kHeight) {
        return size;
    }
    return size.scaled(kWidth, kHeight, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QByteArray PictureConvert::ToJpeg(const QString& path) {
    QFile file;
    if (const QString why = FileSystem::OpenRegular(path, file); !why.isEmpty()) {
        throw Unreadable(path, why);
    }
    QImage image;
    if (HeifReader::Is(file.peek(12))) {
        QString why;
        image = HeifReader::Read(file.readAll(), why);
        if (image.isNull()) {
            throw Unreadable(path, why);
        }
    } else {
        QString why;
        std::optional<QImage> reduced = ScaledReader::Read(file, why);
        if (reduced && reduced->isNull()) {
            throw Unreadable(path, why);
        }
        image = reduced ? *std::move(reduced) : ReadQt(path, file);
    }
    if (image.hasAlphaChannel()) {
        // A see-through picture shows on white, as on a page.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        flat.setDevicePixelRatio(image.devicePixelRatio());
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kQuality);
    if (!writer.write(image)) {
        throw Failure(QStringLiteral("Bilden \"%1\" kunde inte skrivas som JPEG (%2).")
                          .arg(path, writer.errorString()));
    }
    return jpeg;
}
