#include "platform/HeldKey.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A key event: a release (not marked as a repeat) or a press, of a key at a time.
struct Event {
    bool press;
    int key;
    quint64 time;
};

TEST(HeldKey, ARealReleaseIsOneThatNoPressFollowsAtOnce) {
    const struct {
        const char* what;
        std::vector<Event> before;
        Event press;
        bool released;
    } cases[] = {
        {"a press with no release before it", {{true, 1, 10}}, {true, 1, 20}, false},
        {"a release and a later press", {{true, 1, 10}, {false, 1, 20}}, {true, 1, 30}, true},
        {"a repeat: release and press at the same time",
         {{true, 1, 10}, {false, 1, 20}},
         {true, 1, 20},
         false},
        {"another key pressed as one is released", {{false, 2, 20}}, {true, 1, 20}, true},
        {"a release, then a repeat of a key still held",
         {{true, 1, 10}, {false, 2, 15}, {false, 1, 20}},
         {true, 1, 20},
         true},
        {"events without a time", {{true, 1, 0}, {false, 1, 0}}, {true, 1, 0}, true},
        {"a repeat right after a real release and press",
         {{false, 1, 20}, {true, 1, 30}, {false, 1, 40}},
         {true, 1, 40},
         false},
    };
    for (const auto& c : cases) {
        HeldKey held;
        for (const Event& event : c.before) {
            if (event.press) {
                held.Pressed(event.key, event.time);
            } else {
                held.Released(event.key, event.time);
            }
        }
        EXPECT_EQ(held.Pressed(c.press.key, c.press.time), c.released) << c.what;
    }
}

}  // namespace
