#pragma once

#include <memory>

// Takes every thread that decodes pictures ahead, as files that never answer would,
// until it ends. Returns from its creation once all of them are taken.
class BusyDecoders {
public:
    BusyDecoders();
    ~BusyDecoders();
    BusyDecoders(const BusyDecoders&) = delete;
    BusyDecoders& operator=(const BusyDecoders&) = delete;

private:
    struct Gates;
    std::shared_ptr<Gates> gates_;
    int threads_ = 0;
};
