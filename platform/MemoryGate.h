#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <mutex>

// Memory that jobs on worker threads take before they hold a large amount of it
// and give back when they are done, so that no more of them hold it at once than
// it holds: a job waits until its share is free. A job that needs more than the
// whole gate takes all of it and runs alone. Never taken on a window's thread.
class MemoryGate {
public:
    explicit MemoryGate(qint64 bytes);

    // The gate of the jobs that decode whole pictures (HEIC photos, which their
    // decoder gives only whole), of ThreadCount::kWholePictureMemory.
    static MemoryGate& WholePictures();

    // Holds `bytes` of the gate while it lives.
    class Share {
    public:
        Share(MemoryGate& gate, qint64 bytes);
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

    private:
        MemoryGate& gate_;
        qint64 bytes_;
    };

    qint64 Free() const;

private:
    const qint64 bytes_;
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    qint64 free_;
};
