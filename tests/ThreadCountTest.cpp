#include "platform/ThreadCount.h"

#include <gtest/gtest.h>

// A thread a core, less the asking thread's for decoding, as long as the pool's
// memory holds the jobs; never fewer than the work needs.
TEST(ThreadCountTest, ThreadsFollowTheCoresUpToThePoolsMemory) {
    using Work = ThreadCount::Work;
    const struct {
        Work work;
        int threads[5];  // on 1, 2, 4, 15 and 64 cores
    } cases[] = {
        {Work::Decode, {1, 1, 3, 14, 16}},
        {Work::Convert, {1, 2, 4, 4, 4}},
        {Work::Check, {1, 2, 4, 15, 16}},
        {Work::Sound, {2, 2, 2, 2, 2}},
    };
    const int cores[] = {1, 2, 4, 15, 64};
    for (const auto& c : cases) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ThreadCount::Of(cores[i], c.work), c.threads[i])
                << static_cast<int>(c.work) << " on " << cores[i] << " cores";
        }
    }
}
