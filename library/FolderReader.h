#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

// Reads a folder tree on a thread of its own, ahead of the walk that takes what it
// meets in order. Reading the disk and handling events between the entries then
// share the machine's cores instead of taking turns.
class FolderReader {
public:
    // What the walk meets, in the order in which a walk on one thread meets it.
    struct Step {
        enum Kind {
            // A plain folder (attributes exactly faDirectory, so no link and not
            // hidden), by its full path; what lies below it follows.
            Folder,
            // The folder named just before, or the start folder when this is the
            // first step, cannot be made current: nothing below it follows.
            CannotEnter,
            // One entry of a folder's listing has been dealt with.
            EntryDone,
            // The walk is over.
            End,
        };
        Kind kind;
        QString path;
    };

    // Starts reading the folders below `root`; the reading stops when the reader
    // goes.
    explicit FolderReader(const QString& root);

    // The steps read since the last call, in order. Waits up to `most` for one and
    // gives none when none came by then, so a thread with other work (the window
    // thread and its events) never waits longer than that.
    std::deque<Step> Take(std::chrono::milliseconds most);

private:
    // Reads `folder`, given by its bytes on the disk and as `path` by its text.
    void Read(const QByteArray& folder, const QString& path, const std::stop_token& stop);
    // Adds a step to the batch in hand; HandOver passes the batch to the walk.
    void Push(Step step, const std::stop_token& stop);
    void HandOver(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any ready_;
    std::condition_variable_any space_;
    std::deque<Step> steps_;
    std::vector<Step> batch_;  // the reading thread's own
    std::chrono::steady_clock::time_point lastHandOver_;
    // Made last and so stopped first: it reads into everything above.
    std::jthread thread_;
};
