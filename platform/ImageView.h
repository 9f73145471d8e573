#pragma once

#include "platform/FileSystem.h"
#include "platform/PictureView.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <atomic>

// An image view: draws one picture inside its area by the rules of PictureLayout
// (properties Stretch, Proportional and Center, all off at first) and draws
// nothing else, so that when it is empty the parent's background shows through.
// A left click emits clicked().
//
// Pictures are decoded at the size they are drawn at, in the screen's pixels (the
// drawn size times the device pixel ratio, the image marked with that ratio): a
// large photo shown in a screen-sized view is never decoded whole, and a picture
// is not enlarged on a high-density screen. The program's own pictures (":/" names)
// come also at twice their size, named with "@2x" before the extension; that file
// is decoded in their place where there is more than one pixel to a point. Files are read in pieces
// as the decoder needs them, and a picture whose decoding would take more memory than the budget of
// PictureCheck is refused as damaged. DecodeForView may run on any thread, so that the next picture
// can be decoded ahead and handed over with SetDecoded.
class ImageView : public QWidget, public PictureView {
    Q_OBJECT

public:
    // A picture decoded for a view, or the failure met on the way.
    struct Decoded {
        QString path;       // the file as found on disk, a full path
        QImage image;       // the pixels, upright, at the size they are drawn at in the
                            // screen's pixels, marked with the device pixel ratio
        QSize pictureSize;  // the picture's own size, upright, in points
        QString error;      // the failure message; empty when the picture loaded
        FileStamp stamp;    // the file's size and time when it was read

        // True while the file `fileName` names is the regular file with the size and
        // time that this picture was read with.
        bool IsCurrent(const QString& fileName) const;
    };

    explicit ImageView(QWidget* parent = nullptr);

    // Empties the view.
    void Clear() override;

    // Loads a picture file (relative names against the current folder, looked up
    // without regard to case). The kind follows the extension, without regard to
    // case: "bmp" a Windows bitmap, "jpg" and "jpeg" JPEG, "ico" an icon. Throws
    // Failure with "Unknown picture file extension (.%s)", the cannot-open message
    // or "JPEG error #%d", and then leaves the view empty.
    void LoadFromFile(const QString& fileName) override;

    // Reads and decodes `fileName` for a view of `viewSize` points with the given
    // scaling settings (centring does not change the size), on a screen of device
    // pixel ratio `ratio`. Safe to call on any thread. Once `stop` is set the file
    // gives no more data, and the picture is of no use.
    static Decoded DecodeForView(const QString& fileName, QSize viewSize, bool stretch,
                                 bool proportional, qreal ratio,
                                 const std::atomic<bool>* stop = nullptr);

    // Shows a picture decoded by DecodeForView. One that failed throws its Failure
    // and leaves the view empty.
    void SetDecoded(const Decoded& picture);

    // The picture shown; its image is null when the view is empty.
    const Decoded& Picture() const { return picture_; }

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);
    bool Center() const { return center_; }
    void SetCenter(bool center);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect DrawnRect() const;
    // Decodes the picture again when it is now drawn larger than it was decoded, or
    // for a screen of another device pixel ratio.
    void KeepSharp();

    Decoded picture_;
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
    bool pressed_ = false;
};
