#include "maker/LargeView.h"

#include "maker/DraftPicture.h"

#include <QPixmap>

LargeView::LargeView(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Image1"));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(kPictureSize / 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("background: black; color: white;"));
}

void LargeView::Show(const GameDraft::Picture* picture, const GameDraft& game) {
    if (picture == nullptr) {
        setPixmap(QPixmap());
        setText(game.Pictures().empty()
                    ? QStringLiteral("Tryck på \"Lägg till bilder...\" för att börja.")
                    : QString());
        return;
    }
    const bool read = id_ == picture->id;
    if (!read || image_.isNull()) {
        setPixmap(QPixmap());
        // A picture of the folder that the player cannot show either.
        setText(picture->converting ? QStringLiteral("Bilden läggs till...")
                : read              ? QStringLiteral("Bilden går inte att visa.")
                                    : QString());
        if (!picture->converting && !read && wanted_ != picture->id) {
            Read(*picture);
        }
        return;
    }
    const QSize room = size() * image_.devicePixelRatio();
    QImage fitted = image_.size().width() > room.width() || image_.size().height() > room.height()
                        ? image_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : image_;
    fitted.setDevicePixelRatio(image_.devicePixelRatio());
    setPixmap(QPixmap::fromImage(fitted));
}

void LargeView::Read(const GameDraft::Picture& picture) {
    wanted_ = picture.id;
    ++reading_;
    DraftPicture::Read(this, picture, kPictureSize, devicePixelRatioF(),
                       [this, id = picture.id](const QImage& image) {
                           --reading_;
                           // A picture chosen meanwhile has its own on the way.
                           if (wanted_ == id) {
                               id_ = id;
                               image_ = image;
                               emit Ready();
                           }
                       });
}
