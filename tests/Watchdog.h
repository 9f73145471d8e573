#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Ends the test program with a message when a step takes longer than it may, so
// that a step that hangs fails at once and names itself, instead of waiting for
// the test run's time limit.
class Watchdog {
public:
    Watchdog(std::string step, std::chrono::milliseconds limit);
    ~Watchdog();

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex lock_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};
