#pragma once

#include "log/LogStore.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Writes the session log off the window thread. The window thread hands each op
// to Add, which only queues it; the writer's own thread writes what has come in
// one transaction every kBatchMs, at once when kBatchOps are waiting or a session
// ends, so a program that is killed loses at most the last fraction of a second.
// A database that cannot be written (a full disk, a folder that cannot be written,
// a log of a later version) stops the writing; the one notice of it, and the
// notice of a damaged log set aside, reach the thread that made the writer by a
// queued signal.
class LogWriter : public QObject {
    Q_OBJECT

public:
    static constexpr int kBatchMs = 250;
    static constexpr size_t kBatchOps = 256;
    static constexpr size_t kQueueRoom = 4 * kBatchOps;

    // Opens the log file `path` on the writer's thread.
    explicit LogWriter(const QString& path, QObject* parent = nullptr);
    // Writes what is still queued, then ends the thread.
    ~LogWriter() override;

    // Queues an op; never waits for the database.
    void Add(LogStore::Op op);
    // Waits until every op added so far is written or the writing has stopped.
    void Drain();
    // Whether the writing has stopped for good.
    bool Stopped() const { return stopped_; }

signals:
    // Something the user is told once: a damaged log set aside, or why the log is
    // no longer written.
    void Notice(const QString& text);

private:
    void Run(const QString& path);
    void Stop(const QString& text);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<LogStore::Op> queue_;
    quint64 added_ = 0;
    quint64 done_ = 0;
    bool urgent_ = false;
    bool ending_ = false;
    std::atomic<bool> stopped_{false};
    std::thread thread_;
};
