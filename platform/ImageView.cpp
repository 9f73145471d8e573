#include "platform/ImageView.h"

#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/PictureCheck.h"
#include "platform/PictureFile.h"
#include "platform/PictureLayout.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The extension of a file name, without its dot: what follows the last "." of the
// last path component ("" when there is none).
QString ExtensionOf(const QString& fileName) {
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')),
                                     fileName.lastIndexOf(FileSystem::Separator()));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? fileName.mid(dot + 1) : QString();
}

// The Qt image format for a picture extension, or an empty one for an unknown kind.
QByteArray FormatOf(const QString& extension) {
    const QString lower = extension.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg")) {
        return "jpeg";
    }
    if (lower == QLatin1String("bmp")) {
        return "bmp";
    }
    if (lower == QLatin1String("ico")) {
        return "ico";
    }
    return {};
}

}  // namespace

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::Clear() {
    picture_ = Decoded();
    update();
}

void ImageView::LoadFromFile(const QString& fileName) {
    SetDecoded(DecodeForView(fileName, size(), stretch_, proportional_));
}

bool ImageView::Decoded::IsCurrent(const QString& fileName) const {
    return FileSystem::StampOf(fileName) == stamp;
}

ImageView::Decoded ImageView::DecodeForView(const QString& fileName, QSize viewSize, bool stretch,
                                            bool proportional, const std::atomic<bool>* stop) {
    Decoded result;
    const QString extension = ExtensionOf(fileName);
    const QByteArray format = FormatOf(extension);
    if (format.isEmpty()) {
        result.error = QStringLiteral("Unknown picture file extension (.%1)").arg(extension);
        return result;
    }
    PictureFile file(stop);
    if (const QString reason = file.Open(fileName); !reason.isEmpty()) {
        result.error = QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason);
        return result;
    }
    result.stamp = file.Stamp();
    const std::optional<PictureCheck::Frame> frame = PictureCheck::Read(file, format);
    if (!frame) {
        result.error = PictureCheck::DamagedMessage(format);
        return result;
    }
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    QSize scaled;  // the size asked of the decoder, as stored
    if (stored.isValid()) {
        // The scaled size is given before the picture is turned upright.
        const bool turned =
            reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize upright = turned ? stored.transposed() : stored;
        const QSize drawn =
            PictureLayout::DrawnRect(viewSize.width(), viewSize.height(), upright.width(),
                                     upright.height(), stretch, proportional, false)
                .size()
                .expandedTo(QSize(1, 1));
        if (drawn != upright) {
            scaled = turned ? drawn.transposed() : drawn;
            reader.setScaledSize(scaled);
        }
        result.pictureSize = upright;
    }
    if (!PictureCheck::Fits(*frame, format, scaled)) {
        result.pictureSize = QSize();
        result.error = PictureCheck::DamagedMessage(format);
        return result;
    }
    result.image = reader.read();
    if (result.image.isNull()) {
        result.pictureSize = QSize();
        result.error = PictureCheck::DamagedMessage(format);
        return result;
    }
    if (!result.pictureSize.isValid()) {
        result.pictureSize = result.image.size();
    }
    result.path = FileSystem::AbsolutePath(FileSystem::ResolvePath(fileName));
    return result;
}

void ImageView::SetDecoded(const Decoded& picture) {
    if (!picture.error.isEmpty()) {
        Clear();
        throw Failure(picture.error);
    }
    picture_ = picture;
    KeepSharp();
    update();
}

void ImageView::SetStretch(bool stretch) {
    stretch_ = stretch;
    KeepSharp();
    update();
}

void ImageView::SetProportional(bool proportional) {
    proportional_ = proportional;
    KeepSharp();
    update();
}

void ImageView::SetCenter(bool center) {
    center_ = center;
    update();
}

QRect ImageView::DrawnRect() const {
    return PictureLayout::DrawnRect(width(), height(), picture_.pictureSize.width(),
                                    picture_.pictureSize.height(), stretch_, proportional_,
                                    center_);
}

void ImageView::KeepSharp() {
    if (picture_.image.isNull()) {
        return;
    }
    const QSize drawn = DrawnRect().size();
    if (drawn.width() <= picture_.image.width() && drawn.height() <= picture_.image.height()) {
        return;
    }
    Decoded again = DecodeForView(picture_.path, size(), stretch_, proportional_);
    // A file that has gone or changed since keeps the picture already decoded.
    if (again.error.isEmpty() && again.pictureSize == picture_.pictureSize) {
        picture_ = again;
    }
}

void ImageView::paintEvent(QPaintEvent*) {
    if (picture_.image.isNull()) {
        return;
    }
    QPainter painter(this);
    const QRect drawn = DrawnRect();
    if (drawn.size() != picture_.image.size()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    painter.drawImage(drawn, picture_.image);
}

void ImageView::resizeEvent(QResizeEvent*) {
    KeepSharp();
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    }
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
