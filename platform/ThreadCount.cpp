#include "platform/ThreadCount.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

struct Need {
    qint64 bytes;   // the most one job holds while it runs
    int keptCores;  // cores left to the asking thread
    int least;      // threads the work needs whatever the machine
};

constexpr qint64 kScreenPicture = 1920LL * 1080 * 4;

// By ThreadCount::Work.
constexpr Need kNeeds[] = {
    {kScreenPicture, 1, 1},
    {32LL << 20, 0, 1},
    {kScreenPicture, 0, 1},
    {10LL * 60 * 44100 * sizeof(float), 0, 2},
};

}  // namespace

int ThreadCount::Of(int cores, Work work) {
    const Need& need = kNeeds[static_cast<int>(work)];
    const qint64 threads = std::min<qint64>(cores - need.keptCores, kPoolMemory / need.bytes);
    return std::max(need.least, static_cast<int>(threads));
}

QThreadPool& ThreadCount::NewPool(Work work) {
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(Of(QThread::idealThreadCount(), work));
    return *pool;
}
