#include "platform/LateIconEngine.h"

#include <QPainter>

LateIconEngine::LateIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

QIcon& LateIconEngine::Made() {
    if (!made_) {
        made_ = make_();
    }
    return *made_;
}

void LateIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                           QIcon::State state) {
    Made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap LateIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Made().pixmap(size, mode, state);
}

QPixmap LateIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                     qreal scale) {
    return Made().pixmap(size, scale, mode, state);
}

QSize LateIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Made().actualSize(size, mode, state);
}

QList<QSize> LateIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Made().availableSizes(mode, state);
}

QString LateIconEngine::key() const {
    return QStringLiteral("LateIconEngine");
}

QIconEngine* LateIconEngine::clone() const {
    auto* copy = new LateIconEngine(make_);
    copy->made_ = made_;
    return copy;
}
