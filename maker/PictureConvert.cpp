#include "maker/PictureConvert.h"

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

#include <libheif/heif.h>
#include <memory>

namespace {

Failure Unreadable(const QString& path, const QString& why) {
    return Failure(QStringLiteral("Bilden \"%1\" kunde inte läsas (%2).").arg(path, why));
}

bool IsHeif(QFile& file) {
    const QByteArray head = file.peek(12);
    if (head.size() < 12 || head.mid(4, 4) != "ftyp") {
        return false;
    }
    const QByteArray brand = head.mid(8, 4);
    return brand == "heic" || brand == "heix" || brand == "mif1" || brand == "msf1" ||
           brand == "heim" || brand == "heis" || brand == "hevc" || brand == "hevx";
}

// libheif turns the picture by its own orientation marks while decoding.
QImage ReadHeif(const QString& path, const QByteArray& bytes) {
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(),
                                                                        heif_context_free);
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                                  bytes.size(), nullptr);
    heif_image_handle* rawHandle = nullptr;
    if (error.code == heif_error_Ok) {
        error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    }
    std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> handle(
        rawHandle, heif_image_handle_release);
    heif_image* rawImage = nullptr;
    if (error.code == heif_error_Ok) {
        error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                                  heif_chroma_interleaved_RGB, nullptr);
    }
    std::unique_ptr<heif_image, decltype(&heif_image_release)> image(rawImage, heif_image_release);
    if (error.code != heif_error_Ok) {
        throw Unreadable(path, QString::fromUtf8(error.message));
    }
    int stride = 0;
    const uint8_t* pixels =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    const QImage view(pixels, width, height, stride, QImage::Format_RGB888);
    const QSize fitted = PictureConvert::Fitted(view.size());
    return fitted == view.size()
               ? view.copy()
               : view.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    if (IsHeif(file)) {
        image = ReadHeif(path, file.readAll());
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
