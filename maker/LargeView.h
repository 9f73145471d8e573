#pragma once

#include "maker/GameDraft.h"

#include <QImage>
#include <QLabel>

// The maker's large view of the chosen picture, fitted into the view. Only the
// chosen picture is held at the large view's size, read in the background; the
// strip holds thumbnails, so a game of thousands of pictures stays small.
class LargeView : public QLabel {
    Q_OBJECT

public:
    // The size the picture is read at, in points.
    static constexpr QSize kPictureSize{640, 360};

    explicit LargeView(QWidget* parent);

    // Shows the chosen picture, reading it when it is not yet read; none when
    // `picture` is null, with a hint where `game` has no pictures.
    void Show(const GameDraft::Picture* picture, const GameDraft& game);
    // Whether a picture is being read.
    bool Busy() const { return reading_ > 0; }

signals:
    // The picture wanted is read: it can be shown.
    void Ready();

private:
    void Read(const GameDraft::Picture& picture);

    int id_ = 0;  // the picture read, and its image: null when it cannot be shown
    QImage image_;
    int wanted_ = 0;  // the picture whose reading is on its way
    int reading_ = 0;
};
