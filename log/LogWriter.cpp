#include "log/LogWriter.h"

#include <chrono>

LogWriter::LogWriter(const QString& path, QObject* parent) : QObject(parent) {
    // Room for a burst of ops before the writer takes them, so that Add does not
    // grow the queue on the window thread.
    queue_.reserve(kQueueRoom);
    thread_ = std::thread([this, path] { Run(path); });
}

LogWriter::~LogWriter() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LogWriter::Add(LogStore::Op op) {
    if (stopped_.load(std::memory_order_relaxed)) {
        return;
    }
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        const bool ends = op.type == LogStore::Op::Type::End;
        queue_.push_back(std::move(op));
        ++added_;
        if (ends || queue_.size() >= kBatchOps) {
            wake = !urgent_;
            urgent_ = true;
        }
    }
    if (wake) {
        wake_.notify_one();
    }
}

void LogWriter::Drain() {
    std::unique_lock lock(mutex_);
    urgent_ = true;
    wake_.notify_one();
    written_.wait(lock, [this] { return done_ >= added_ || stopped_; });
}

void LogWriter::Stop(const QString& text) {
    stopped_ = true;
    emit Notice(text);
    const std::lock_guard lock(mutex_);
    queue_.clear();
    done_ = added_;
    written_.notify_all();
}

void LogWriter::Run(const QString& path) {
    LogStore store(path);
    const LogStore::Opening opened = store.OpenForWriting();
    if (opened.state != LogStore::State::Ready) {
        Stop(opened.notice);
        return;
    }
    if (!opened.notice.isEmpty()) {
        emit Notice(opened.notice);
    }
    QHash<int, qint64> sessions;
    // Swapped with the queue: each keeps its room.
    std::vector<LogStore::Op> batch;
    batch.reserve(kQueueRoom);
    for (;;) {
        quint64 taken = 0;
        bool ending = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(kBatchMs),
                           [this] { return urgent_ || ending_; });
            batch.swap(queue_);
            taken = added_;
            urgent_ = false;
            ending = ending_;
        }
        if (!batch.empty()) {
            QString error;
            if (!store.Write(batch, sessions, error)) {
                Stop(QStringLiteral("Spelloggen kunde inte sparas längre (%1). Spelet fortsätter "
                                    "utan logg.")
                         .arg(error));
                return;
            }
            batch.clear();
        }
        {
            const std::lock_guard lock(mutex_);
            done_ = taken;
        }
        written_.notify_all();
        if (ending) {
            return;
        }
    }
}
