#include "platform/ImageView.h"

#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/PictureCheck.h"
#include "platform/PictureFile.h"
#include "platform/PictureLayout.h"
#include "platform/PictureMemory.h"
#include "platform/ScaledBitmap.h"
#include "platform/ScaledJpeg.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <optional>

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

// The file decoded for `fileName` on a screen of device pixel ratio `ratio`, and
// how many of its pixels go to a point: a picture of the program's own is taken
// from its "@2x" file where there is more than one pixel to a point.
struct Source {
    QString fileName;
    int scale = 1;
};

Source SourceFor(const QString& fileName, qreal ratio) {
    if (ratio > 1 && fileName.startsWith(QLatin1String(":/"))) {
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        const QString twice = dot < 0
                                  ? fileName + QLatin1String("@2x")
                                  : fileName.left(dot) + QLatin1String("@2x") + fileName.mid(dot);
        if (QFile::exists(twice)) {
            return {twice, 2};
        }
    }
    return {fileName, 1};
}

// The screen's pixels that `points` cover at device pixel ratio `ratio`.
QSize Pixels(QSize points, qreal ratio) {
    return points * ratio;
}

// The fraction of its size (a half, a quarter, an eighth, or 1 for the whole) a
// JPEG stored at `stored` is decoded at for a picture of `scaled` pixels: the
// decoder is fast at those, while other fractions cost nearly a full decode. On a
// screen with more than one pixel to a point (`fine`) the smallest is taken that
// keeps at least nine tenths of the pixels asked for in each direction, the rest
// left to smooth scaling; there, a pixel is finer than a point, and the few pixels
// fewer do not show. Elsewhere the smallest that keeps them all.
int Reduction(QSize stored, QSize scaled, bool fine) {
    int reduction = 1;
    for (int by = 2; by <= 8; by *= 2) {
        // The decoder rounds a fraction of a pixel up.
        const QSize part((stored.width() + by - 1) / by, (stored.height() + by - 1) / by);
        const bool enough =
            fine ? part.width() * 10 >= scaled.width() * 9 &&
                       part.height() * 10 >= scaled.height() * 9
                 : part.width() >= scaled.width() && part.height() >= scaled.height();
        if (!enough) {
            break;
        }
        reduction = by;
    }
    return reduction;
}

// Reads the picture `file` of kind `format` scaled to `scaled` while it is read,
// never held whole, into memory a picture shown before may have given back: a
// plain bitmap, or a JPEG decoded at 1 / `reduction`. A null image for a picture
// this cannot read, which is then left to Qt.
QImage ReadScaled(PictureFile& file, const QByteArray& format, QSize scaled, int reduction) {
    QImage image = PictureMemory::Image(scaled);
    if (image.isNull() || !file.seek(0)) {
        return QImage();
    }
    const bool read =
        format == "bmp"
            ? ScaledBitmap::Read(file, scaled, image.bits(), image.bytesPerLine())
            : ScaledJpeg::Read(file, scaled, reduction, image.bits(), image.bytesPerLine());
    if (!read) {
        return QImage();
    }
    // A small picture, such as a tile of the map, is kept in 32 bits as a thumbnail
    // read back from the cache is, so that a tile draws the same from either.
    if (image.sizeInBytes() < PictureMemory::kLarge) {
        image.convertTo(QImage::Format_RGB32);
    }
    return image;
}

}  // namespace

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::Clear() {
    picture_ = Decoded();
    update();
}

void ImageView::LoadFromFile(const QString& fileName) {
    SetDecoded(DecodeForView(fileName, size(), stretch_, proportional_, devicePixelRatioF()));
}

bool ImageView::Decoded::IsCurrent(const QString& fileName) const {
    return FileSystem::StampOf(fileName) == stamp;
}

ImageView::Decoded ImageView::DecodeForView(const QString& fileName, QSize viewSize, bool stretch,
                                            bool proportional, qreal ratio,
                                            const std::atomic<bool>* stop) {
    Decoded result;
    const QString extension = ExtensionOf(fileName);
    const QByteArray format = FormatOf(extension);
    if (format.isEmpty()) {
        result.error = QStringLiteral("Unknown picture file extension (.%1)").arg(extension);
        return result;
    }
    const Source source = SourceFor(fileName, ratio);
    PictureFile file(stop);
    if (const QString reason = file.Open(source.fileName); !reason.isEmpty()) {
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
    QSize scaled;  // the size the picture is decoded at, as stored
    QSize drawn;   // the size the picture is decoded at, upright
    int reduction = 1;
    bool turned = false;
    if (stored.isValid()) {
        // The scaled size is given before the picture is turned upright.
        turned = reader.transformation() != QImageIOHandler::TransformationNone;
        const bool across =
            reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize upright = across ? stored.transposed() : stored;
        const QSize own = (upright / source.scale).expandedTo(QSize(1, 1));
        drawn = Pixels(PictureLayout::DrawnRect(viewSize.width(), viewSize.height(), own.width(),
                                                own.height(), stretch, proportional, false)
                           .size(),
                       ratio)
                    .expandedTo(QSize(1, 1));
        if (drawn != upright) {
            scaled = across ? drawn.transposed() : drawn;
            if (format == "jpeg") {
                reduction = Reduction(stored, scaled, ratio > 1);
            }
        }
        result.pictureSize = own;
    }
    if (!PictureCheck::Fits(*frame, format, scaled)) {
        result.pictureSize = QSize();
        result.error = PictureCheck::DamagedMessage(format);
        return result;
    }
    // A photo that is to be turned upright is left to Qt, which turns it.
    const bool streamed = scaled.isValid() && (format == "bmp" || (format == "jpeg" && !turned));
    if (streamed) {
        result.image = ReadScaled(file, format, scaled, reduction);
    }
    if (result.image.isNull()) {
        // Qt reads it anew from the start when the file was read for it already.
        std::optional<QImageReader> again;
        if (streamed && file.seek(0)) {
            again.emplace(&file, format);
            again->setAutoDetectImageFormat(false);
            again->setAutoTransform(true);
        }
        QImageReader& qt = again ? *again : reader;
        if (scaled.isValid()) {
            // A fraction the decoder does fast, and smooth scaling for the rest.
            qt.setScaledSize(reduction > 1 ? QSize((stored.width() + reduction - 1) / reduction,
                                                   (stored.height() + reduction - 1) / reduction)
                                           : scaled);
        }
        result.image = qt.read();
    }
    if (result.image.isNull()) {
        result.pictureSize = QSize();
        result.error = PictureCheck::DamagedMessage(format);
        return result;
    }
    if (result.image.size() != drawn && drawn.isValid()) {
        result.image = result.image.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!result.pictureSize.isValid()) {
        result.pictureSize = result.image.size() / source.scale;
    }
    result.image.setDevicePixelRatio(ratio);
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
    const qreal ratio = devicePixelRatioF();
    const QSize drawn = Pixels(DrawnRect().size(), ratio);
    if (picture_.image.devicePixelRatio() == ratio && drawn.width() <= picture_.image.width() &&
        drawn.height() <= picture_.image.height()) {
        return;
    }
    Decoded again = DecodeForView(picture_.path, size(), stretch_, proportional_, ratio);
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
    if (Pixels(drawn.size(), devicePixelRatioF()) != picture_.image.size()) {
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
