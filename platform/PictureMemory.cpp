#include "platform/PictureMemory.h"

#include <QMutex>

#include <cstdlib>

#ifndef Q_OS_WIN
#include <sys/mman.h>
#endif

namespace {

struct Block {
    void* data = nullptr;
    qsizetype bytes = 0;
};

void* Map(qsizetype bytes) {
#ifndef Q_OS_WIN
    void* data = mmap(nullptr, static_cast<size_t>(bytes), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return data == MAP_FAILED ? nullptr : data;
#else
    return std::malloc(static_cast<size_t>(bytes));
#endif
}

void Unmap(const Block& block) {
#ifndef Q_OS_WIN
    munmap(block.data, static_cast<size_t>(block.bytes));
#else
    std::free(block.data);
#endif
}

struct Kept {
    QMutex mutex;
    int users = 0;
    Block free;  // the one block kept for the next picture; no data for none
};

Kept& Memory() {
    static Kept* kept = new Kept;  // outlives every image, whenever it goes
    return *kept;
}

// A block is taken for a picture when it is no more than a quarter larger.
bool Fits(qsizetype kept, qsizetype wanted) {
    return kept >= wanted && kept - wanted <= wanted / 4;
}

void GiveBack(void* info) {
    auto* block = static_cast<Block*>(info);
    Kept& kept = Memory();
    {
        QMutexLocker lock(&kept.mutex);
        if (kept.users > 0) {
            std::swap(kept.free, *block);
        }
    }
    if (block->data != nullptr) {
        Unmap(*block);
    }
    delete block;
}

}  // namespace

PictureMemory::User::User() {
    QMutexLocker lock(&Memory().mutex);
    ++Memory().users;
}

PictureMemory::User::~User() {
    Kept& kept = Memory();
    Block free;
    {
        QMutexLocker lock(&kept.mutex);
        if (--kept.users == 0) {
            std::swap(free, kept.free);
        }
    }
    if (free.data != nullptr) {
        Unmap(free);
    }
}

QImage PictureMemory::Image(QSize size) {
    // Rows start on a word, as a painter reads them fastest.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * 3 + 3) / 4 * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    if (size.isEmpty() || bytes < kLarge) {
        return QImage(size, QImage::Format_RGB888);
    }
    auto* block = new Block;
    Kept& kept = Memory();
    Block unfit;
    {
        QMutexLocker lock(&kept.mutex);
        if (kept.free.data != nullptr) {
            std::swap(Fits(kept.free.bytes, bytes) ? *block : unfit, kept.free);
        }
    }
    if (unfit.data != nullptr) {
        Unmap(unfit);
    }
    if (block->data == nullptr) {
        block->data = Map(bytes);
        block->bytes = bytes;
    }
    if (block->data == nullptr) {
        delete block;
        return QImage();
    }
    return QImage(static_cast<uchar*>(block->data), size.width(), size.height(), bytesPerLine,
                  QImage::Format_RGB888, GiveBack, block);
}

qsizetype PictureMemory::KeptBytes() {
    QMutexLocker lock(&Memory().mutex);
    return Memory().free.bytes;
}
