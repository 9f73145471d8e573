#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class BackgroundJob;
class QObject;
class QThreadPool;

// Converts pictures into game pictures (PictureConvert) on threads of the
// conversion pool, and hands each result over as soon as it is ready: to a window
// by a queued call on its thread, or to the command line, which waits for them.
// The conversions stop when the converter goes; nothing waits for them then.
class PictureConverter {
public:
    struct Result {
        int index = 0;  // of the picture in the list given
        QString source;
        QByteArray jpeg;  // empty when the picture could not be read
        QString problem;  // why not, for the user
    };
    using Ready = std::function<void(Result& result)>;

    // Starts converting `sources` on up to `threads` threads at once (as many as
    // the pool has when 0); Take hands the results over.
    explicit PictureConverter(const QStringList& sources, int threads = 0);
    // Starts converting `sources` and hands each result to `ready` on the thread of
    // `owner`, by a queued call, unless the converter or `owner` is gone by then.
    PictureConverter(const QStringList& sources, QObject* owner, Ready ready);
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    // Waits for the next results, in the order they were ready; none once every
    // picture has been handed over. Only for a converter without an owner.
    std::vector<Result> Take();

    // The conversion pool. Each conversion holds a photo decoded near the game's
    // picture size while it works on it, so the pool's threads are bounded by
    // memory, not by the cores (ThreadCount): adding 50 photos of 24 MP took 292 MB
    // on 15 threads, 120 MB on four, which convert many times faster than needed.
    static QThreadPool& Pool();

private:
    struct Shared;
    int Threads(int asked) const;

    std::shared_ptr<Shared> shared_;
    std::vector<QPointer<BackgroundJob>> jobs_;
};
