#include "platform/MemoryGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(MemoryGateTest, AJobWaitsUntilItsShareIsFree) {
    MemoryGate gate(100);
    std::atomic<bool> taken = false;
    std::thread second;
    {
        const MemoryGate::Share first(gate, 70);
        EXPECT_EQ(gate.Free(), 30);
        second = std::thread([&] {
            const MemoryGate::Share share(gate, 50);
            taken = true;
        });
        // The second job cannot have its share while the first holds 70 of 100.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(taken);
    }
    second.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(gate.Free(), 100);
}

TEST(MemoryGateTest, AJobLargerThanTheGateRunsAlone) {
    MemoryGate gate(100);
    {
        const MemoryGate::Share large(gate, 500);
        EXPECT_EQ(gate.Free(), 0);
    }
    EXPECT_EQ(gate.Free(), 100);
    const MemoryGate::Share none(gate, 0);
    EXPECT_EQ(gate.Free(), 100);
}

}  // namespace
