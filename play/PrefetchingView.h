#pragma once

#include "platform/DecodeJob.h"
#include "platform/ImageView.h"
#include "platform/PictureMemory.h"
#include "platform/PictureView.h"

#include <QFutureWatcher>
#include <QSize>
#include <QString>
#include <memory>

// Shows pictures in an image view, and decodes the picture that will be asked for
// next ahead of time on a worker thread, so that loading it only hands over a
// ready image. Decoding ahead changes nothing the user sees. A picture decoded
// ahead is shown only when it was decoded from the same file, for the same view
// size, device pixel ratio and scaling as the view has when it is asked for, and
// the file still has the size and time it had then; and only when it is ready,
// for the view never waits for a worker. Any other picture is decoded on the
// spot, and so is one whose decoding ahead failed, so that its failure is met and
// reported exactly when and as it would be without decoding ahead. One picture at
// a time is decoded ahead.
class PrefetchingView : public PictureView {
public:
    explicit PrefetchingView(ImageView& view);

    void Clear() override;
    void LoadFromFile(const QString& fileName) override;

    // Starts decoding `fileName` (relative to the current folder) for the view as it
    // is now, with stretching `stretch`; nothing when that decoding is already under
    // way or done. While another decoding ahead is still at work it is stopped,
    // and this one starts once it has ended.
    void DecodeAhead(const QString& fileName, bool stretch);

private:
    struct Request {
        QString path;  // the full path, so that a change of folder is seen
        QSize size;
        qreal ratio = 1;  // the view's device pixel ratio
        bool stretch = false;
        bool proportional = false;
        bool operator==(const Request&) const = default;
    };

    Request RequestFor(const QString& fileName, bool stretch) const;
    // Starts decoding the picture wanted ahead unless it is under way or done.
    void StartAhead();
    // Stops the decoding ahead; it is kept only while a worker is still at it.
    void StopJob();

    // The memory of each picture moved past is kept for the next while the view lives.
    PictureMemory::User memory_;
    ImageView& view_;
    Request wanted_;    // the picture wanted ahead; no path for none
    Request decoding_;  // what job_ decodes
    std::unique_ptr<DecodeJob> job_;
    QFutureWatcher<ImageView::Decoded> watcher_;
};
