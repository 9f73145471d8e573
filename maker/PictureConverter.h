#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Converts pictures into game pictures (PictureConvert) on threads of its own, one
// for each core, and hands each result over as it is ready. The window takes what
// is ready without waiting; the command line waits for all.
class PictureConverter {
public:
    struct Result {
        int index = 0;  // of the picture in the list given
        QString source;
        QByteArray jpeg;  // empty when the picture could not be read
        QString problem;  // why not, for the user
    };

    // Starts converting `sources`, on `threads` threads (one for each core when 0).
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
