#include "maker/DraftPicture.h"

#include "maker/PictureConvert.h"
#include "platform/BackgroundJob.h"
#include "platform/DecodeJob.h"
#include "platform/Failure.h"
#include "platform/ImageView.h"

#include <QBuffer>
#include <QImageReader>

#include <atomic>

namespace {

QImage Fitted(const QString& source, const QByteArray& jpeg, const QString& original, QSize size,
              qreal ratio, const std::atomic<bool>& stop) {
    if (!source.isEmpty()) {
        return ImageView::DecodeForView(source, size, true, true, ratio, &stop).image;
    }
    QBuffer buffer;
    try {
        buffer.setData(jpeg.isEmpty() && !original.isEmpty() ? PictureConvert::ToJpeg(original)
                                                             : jpeg);
    } catch (const Failure&) {
        return QImage();
    }
    QImageReader reader(&buffer, "jpeg");
    const QSize pixels = size * ratio;
    reader.setScaledSize(reader.size().scaled(pixels, Qt::KeepAspectRatio));
    QImage image = reader.read();
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

void DraftPicture::Read(QObject* owner, const GameDraft::Picture& picture, QSize size, qreal ratio,
                        std::function<void(const QImage&)> done) {
    BackgroundJob::Start(
        DecodeJob::Pool(), owner,
        [source = picture.source, jpeg = picture.jpeg, original = picture.original, size,
         ratio](const std::stop_token& stop) {
            // The picture file gives no more data once the reading is no longer wanted.
            std::atomic<bool> stopped = stop.stop_requested();
            const std::stop_callback tell(stop, [&stopped] { stopped = true; });
            return Fitted(source, jpeg, original, size, ratio, stopped);
        },
        std::move(done));
}
