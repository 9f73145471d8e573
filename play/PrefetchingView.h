#pragma once

#include "platform/ImageView.h"
#include "platform/PictureView.h"

#include <QFuture>
#include <QSize>
#include <QString>

// Shows pictures in an image view, and decodes the picture that will be asked for
// next ahead of time on a worker thread, so that loading it only hands over a
// ready image. A picture decoded ahead is shown only when it was decoded from the
// same file, for the same view size and the same scaling as the view has when it
// is asked for; any other picture is decoded on the spot. So is one whose
// decoding ahead failed, so that its failure is met and reported exactly when and
// as it would be without decoding ahead.
class PrefetchingView : public PictureView {
public:
    explicit PrefetchingView(ImageView& view);

    void Clear() override;
    void LoadFromFile(const QString& fileName) override;

    // Starts decoding `fileName` (relative to the current folder) for the view as it
    // is now, with stretching `stretch`; nothing when that decoding is already under
    // way or done.
    void DecodeAhead(const QString& fileName, bool stretch);

private:
    struct Request {
        QString path;  // the full path, so that a change of folder is seen
        QSize size;
        bool stretch = false;
        bool proportional = false;
        bool operator==(const Request&) const = default;
    };

    Request RequestFor(const QString& fileName, bool stretch) const;

    ImageView& view_;
    Request ahead_;
    QFuture<ImageView::Decoded> decoded_;
};
