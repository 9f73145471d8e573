#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(std::string step, std::chrono::milliseconds limit)
    : thread_([this, step = std::move(step), limit] {
          std::unique_lock<std::mutex> guard(lock_);
          if (!done_.wait_for(guard, limit, [this] { return finished_; })) {
              std::fprintf(stderr, "HUNG for more than %lld ms: %s\n",
                           static_cast<long long>(limit.count()), step.c_str());
              std::fflush(stderr);
              std::_Exit(3);
          }
      }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        finished_ = true;
    }
    done_.notify_one();
    thread_.join();
}
