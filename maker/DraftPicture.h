#pragma once

#include "maker/GameDraft.h"

#include <QImage>
#include <QSize>
#include <functional>

class QObject;

// A picture of the game in the maker, fitted into a size on a thread of the
// decoding pool (DecodeJob::Pool) for the strip's thumbnails and the large view:
// a file of the folder read as the player reads it, a new picture's JPEG bytes,
// or the game picture that the save will make of a file in another format.
class DraftPicture {
public:
    // Reads `picture` fitted into `size` points, on a screen of `ratio` pixels to a
    // point, and hands it to `done` on the thread of `owner` (a null image when it
    // cannot be shown); nothing once `owner` is gone, and the reading stops then.
    static void Read(QObject* owner, const GameDraft::Picture& picture, QSize size, qreal ratio,
                     std::function<void(const QImage&)> done);
};
