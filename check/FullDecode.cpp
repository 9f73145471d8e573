#include "check/FullDecode.h"

#include "platform/ImageView.h"

QString FullDecode::Picture(const QString& path) {
    return ImageView::DecodeForView(path, QSize(1920, 1080), false, true, 1).error;
}
