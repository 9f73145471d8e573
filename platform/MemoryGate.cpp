#include "platform/MemoryGate.h"

#include "platform/ThreadCount.h"

#include <algorithm>

MemoryGate::MemoryGate(qint64 bytes) : bytes_(bytes), free_(bytes) {}

MemoryGate& MemoryGate::WholePictures() {
    static MemoryGate gate(ThreadCount::kWholePictureMemory);
    return gate;
}

MemoryGate::Share::Share(MemoryGate& gate, qint64 bytes)
    : gate_(gate), bytes_(std::clamp<qint64>(bytes, 0, gate.bytes_)) {
    std::unique_lock lock(gate_.mutex_);
    gate_.freed_.wait(lock, [this] { return gate_.free_ >= bytes_; });
    gate_.free_ -= bytes_;
}

MemoryGate::Share::~Share() {
    {
        const std::lock_guard lock(gate_.mutex_);
        gate_.free_ += bytes_;
    }
    gate_.freed_.notify_all();
}

qint64 MemoryGate::Free() const {
    const std::lock_guard lock(mutex_);
    return free_;
}
