#include "maker/PictureConverter.h"

#include "maker/PictureConvert.h"
#include "platform/Failure.h"

PictureConverter::PictureConverter(const QStringList& sources, int threads) : sources_(sources) {
    const int count = threads > 0 ? threads
                                  : qBound(1, static_cast<int>(std::thread::hardware_concurrency()),
                                           kMostThreads);
    for (int i = 0; i < qMin(count, static_cast<int>(sources.size())); ++i) {
        threads_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
    }
}

PictureConverter::~PictureConverter() {
    for (std::jthread& thread : threads_) {
        thread.request_stop();
    }
    threads_.clear();
}

void PictureConverter::Work(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        int index = 0;
        {
            const std::lock_guard lock(mutex_);
            if (next_ >= sources_.size()) {
                return;
            }
            index = next_++;
        }
        Result result{index, sources_[index], {}, {}};
        try {
            result.jpeg = PictureConvert::ToJpeg(sources_[index]);
        } catch (const Failure& failure) {
            result.problem = failure.Message();
        }
        const std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
        ready_.notify_all();
    }
}

std::vector<PictureConverter::Result> PictureConverter::TakeReady() {
    const std::lock_guard lock(mutex_);
    handedOver_ += static_cast<int>(results_.size());
    return std::exchange(results_, {});
}

std::vector<PictureConverter::Result> PictureConverter::Take() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return !results_.empty() || handedOver_ >= sources_.size(); });
    handedOver_ += static_cast<int>(results_.size());
    return std::exchange(results_, {});
}
