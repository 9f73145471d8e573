#include "platform/MediaThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// How long the end of the program waits for the work handed over before.
constexpr qint64 kEndWaitMs = 2000;

struct Thread {
    QThread thread;
    QObject* context = new QObject;  // lives on the thread
    QObject home;                    // lives on the window thread
    QElapsedTimer clock;
    std::atomic<qint64> posted{0};
    std::atomic<qint64> done{0};
    // When the thread last finished work, or was handed work while idle.
    std::atomic<qint64> progressMs{0};

    std::mutex queueLock;
    std::deque<std::function<void()>> queue;
    bool woken = false;  // a call of Run is on its way
    bool busy = false;   // Run is at work (media thread only)
};

std::mutex startLock;
// Never deleted: the thread and its objects last to the end of the process.
Thread* running = nullptr;

// The context of the media thread, on that thread.
thread_local QObject* threadContext = nullptr;

// Runs the work handed over, one piece after the other. Deleting a sound output or
// a player can run the thread's events inside it; work that comes up then waits
// until the piece at work has ended, so no work ever runs inside another.
void Run(Thread* thread) {
    if (thread->busy) {
        return;
    }
    thread->busy = true;
    threadContext = thread->context;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> lock(thread->queueLock);
            if (thread->queue.empty()) {
                thread->woken = false;
                break;
            }
            work = std::move(thread->queue.front());
            thread->queue.pop_front();
        }
        work();
        thread->progressMs = thread->clock.elapsed();
        ++thread->done;
    }
    thread->busy = false;
}

void Hand(Thread* thread, std::function<void()> work) {
    if (thread->posted++ == thread->done) {
        thread->progressMs = thread->clock.elapsed();
    }
    std::lock_guard<std::mutex> lock(thread->queueLock);
    thread->queue.push_back(std::move(work));
    if (!std::exchange(thread->woken, true)) {
        QMetaObject::invokeMethod(
            thread->context, [thread] { Run(thread); }, Qt::QueuedConnection);
    }
}

Thread* Get() {
    std::lock_guard<std::mutex> lock(startLock);
    if (running == nullptr && QCoreApplication::instance() != nullptr) {
        running = new Thread;
        running->thread.setObjectName(QStringLiteral("media"));
        running->home.moveToThread(QCoreApplication::instance()->thread());
        running->context->moveToThread(&running->thread);
        running->clock.start();
        running->thread.start();
    }
    return running;
}

}  // namespace

void MediaThread::Post(std::function<void()> work) {
    Thread* thread = Get();
    if (thread == nullptr) {
        return;
    }
    Hand(thread, std::move(work));
}

void MediaThread::PostHome(std::function<void()> work) {
    if (Thread* thread = Get()) {
        QMetaObject::invokeMethod(&thread->home, std::move(work), Qt::QueuedConnection);
    }
}

QObject* MediaThread::Context() {
    Q_ASSERT(threadContext != nullptr);
    return threadContext;
}

bool MediaThread::Held(int ms) {
    std::lock_guard<std::mutex> lock(startLock);
    const Thread* thread = running;
    return thread != nullptr && thread->posted > thread->done &&
           thread->clock.elapsed() - thread->progressMs >= ms;
}

void MediaThread::Exit(int exitCode) {
    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(startLock);
            if (running == nullptr || running->done == running->posted) {
                break;
            }
        }
        if (waiting.elapsed() >= kEndWaitMs) {
            break;
        }
        QThread::msleep(10);
    }
#if defined(__SANITIZE_ADDRESS__)
    // The leak check that the end of the process would have made.
    __lsan_do_leak_check();
#endif
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}
