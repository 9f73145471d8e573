/*
 * Parks one blocking task on each thread of the decoding pool and frees them all through a second
 * semaphore.
 */
#include "BusyDecoders.h"

#include "platform/DecodeJob.h"

#include <QSemaphore>
#include <QThreadPool>

struct BusyDecoders::Gates {
    QSemaphore taken;
    QSemaphore released;
};

BusyDecoders::BusyDecoders() : gates_(std::make_shared<Gates>()) {
    QThreadPool& pool = DecodeJob::Pool();
    threads_ = pool.maxThreadCount();
    for (int i = 0; i < threads_; ++i) {
        // The copied pointer keeps the semaphores alive for tasks still finishing after the
        // destructor.
        pool.start([gates = gates_] {
            gates->taken.release();
            gates->released.acquire();
        });
    }
    gates_->taken.acquire(threads_);
}

BusyDecoders::~BusyDecoders() {
    gates_->released.release(threads_);
}
