#pragma once

#include "platform/ImageView.h"

#include <QFuture>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

// One picture decoded on a thread of the program's own decoding pool. The thread
// that asks for the picture never waits for a worker: it takes the picture once a
// worker has finished it, decodes it itself when no worker has started it yet, and
// otherwise hears that a worker is at work on it, which it may stop.
//
// The pool is not Qt's global one, which Qt's own image scaling and conversion use,
// so a worker held up in a file never holds up the drawing of a window; and
// nothing waits for the pool when the program ends.
class DecodeJob {
public:
    // Decodes the picture; `stop` is set when it is no longer wanted.
    using Decode = std::function<ImageView::Decoded(const std::atomic<bool>& stop)>;

    // Queues the job on the pool.
    explicit DecodeJob(Decode decode);
    // Stops the job.
    ~DecodeJob();
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    // Decodes the picture on the calling thread when no worker has started it and
    // it has not been stopped; true when it did so now.
    bool RunHere();
    // The decoded picture: the worker's once it has finished, or decoded here when
    // no worker had started it. Nothing while a worker is at work on it, nor once
    // the job is stopped.
    std::optional<ImageView::Decoded> Take();
    // No worker starts the job any more, and one at work on it is told to stop:
    // its picture file gives no more data, so it ends soon.
    void Stop();
    bool Stopped() const;
    // Whether a worker is at work on the job.
    bool Running() const;
    // Finishes when the pool is done with the job: a worker has decoded the picture,
    // or has found it taken or stopped.
    const QFuture<ImageView::Decoded>& Worker() const { return worker_; }

    // The decoding pool. Every picture decoded for a view runs on it: the jobs here,
    // and the pictures that a window has decoded by a BackgroundJob on it.
    static QThreadPool& Pool();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    QFuture<ImageView::Decoded> worker_;
    std::optional<ImageView::Decoded> here_;
};
