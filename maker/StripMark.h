#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

// The picture of an item of the maker's strip: the picture's thumbnail, with a round
// sound mark in its lower right corner when the picture has a sound, so which
// pictures still need one shows at a glance.
class StripMark {
public:
    // `thumbnail` (null while it is made) centred in `size` points, on a screen of
    // `ratio` pixels to a point.
    static QIcon Icon(const QImage& thumbnail, bool sound, QSize size, qreal ratio);
};
