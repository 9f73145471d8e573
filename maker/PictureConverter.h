#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Converts pictures into game pictures (PictureConvert) on threads of its own, one
// for each core up to kMostThreads, and hands each result over as it is ready. The
// window takes what is ready without waiting; the command line waits for all.
class PictureConverter {
public:
    struct Result {
        int index = 0;  // of the picture in the list given
        QString source;
        QByteArray jpeg;  // empty when the picture could not be read
        QString problem;  // why not, for the user
    };

    // The most threads the converter takes of its own accord. Each holds a photo
    // decoded near the game's picture size while it works on it, so on a machine of
    // many cores memory would grow with the cores (292 MB for 50 photos of 24 MP on
    // 15 cores, 120 MB on four); four threads already convert many times faster
    // than needed.
    static constexpr int kMostThreads = 4;

    // Starts converting `sources`, on `threads` threads (one for each core up to
    // kMostThreads when 0).
    // The conversion stops when the converter goes.
    explicit PictureConverter(const QStringList& sources, int threads = 0);
    ~PictureConverter();

    // The results ready since the last call, in the order they were ready; none
    // when none is. Never waits.
    std::vector<Result> TakeReady();
    // Waits for the next results; none once every picture has been handed over.
    std::vector<Result> Take();

private:
    void Work(const std::stop_token& stop);

    const QStringList sources_;
    std::mutex mutex_;
    std::condition_variable ready_;
    int next_ = 0;  // the next picture a thread takes
    int handedOver_ = 0;
    std::vector<Result> results_;
    std::vector<std::jthread> threads_;
};
