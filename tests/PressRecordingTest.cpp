#include "settings/PressRecording.h"

#include <gtest/gtest.h>

namespace {

constexpr int kKey = 32;
constexpr int kOther = 13;

TEST(PressRecording, TakesTenPressesAndMarksThoseWithinABounceOfTheOneBefore) {
    PressRecording recording;
    recording.Down(kKey, 0);
    EXPECT_TRUE(recording.Held());
    recording.Up(kKey, 200);
    // 49 ms after the release: a bounce. 50 ms after one: a press of its own.
    recording.Down(kKey, 249);
    recording.Up(kKey, 260);
    recording.Down(kKey, 310);
    recording.Up(kKey, 500);
    ASSERT_EQ(recording.Presses().size(), 3);
    EXPECT_FALSE(recording.Presses()[0].bounce);
    EXPECT_TRUE(recording.Presses()[1].bounce);
    EXPECT_FALSE(recording.Presses()[2].bounce);
    EXPECT_EQ(recording.Presses()[1].Held(), 11);
    EXPECT_EQ(recording.Counted(), 2);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FALSE(recording.Done());
        recording.Down(kKey, 500 + n * 1000);
        recording.Up(kKey, 700 + n * 1000);
    }
    EXPECT_TRUE(recording.Done());
    EXPECT_EQ(recording.Counted(), 10);
    recording.Down(kKey, 20000);
    recording.Up(kKey, 20100);
    EXPECT_EQ(recording.Presses().size(), 11);
    recording.Clear();
    EXPECT_TRUE(recording.Presses().isEmpty());
    EXPECT_FALSE(recording.Held());
}

TEST(PressRecording, AHeldKeysRepeatsAndOtherKeysMakeNoPresses) {
    PressRecording recording;
    recording.Up(kKey, 10);  // a release without its press
    recording.Down(kKey, 100);
    recording.Down(kKey, 130);  // a repeat marked as such
    recording.Down(kOther, 140);
    recording.Up(kOther, 150);
    // Auto-repeat as a release and a press at the same time, the last of them too.
    recording.Up(kKey, 600);
    recording.Down(kKey, 600);
    recording.Up(kKey, 900);
    ASSERT_EQ(recording.Presses().size(), 1);
    EXPECT_EQ(recording.Presses()[0].down, 100);
    EXPECT_EQ(recording.Presses()[0].up, 900);
    // Another source at the very time of the release is a press of its own.
    recording.Down(kOther, 900);
    EXPECT_EQ(recording.Presses().size(), 2);
    EXPECT_TRUE(recording.Presses()[1].bounce);
    // A clock that goes back gives a press of no length.
    recording.Up(kOther, 800);
    EXPECT_EQ(recording.Presses()[1].Held(), 0);
}

TEST(PressRecording, TheRepeatOfTheTenthPressOpensItAgain) {
    PressRecording recording;
    for (int n = 0; n < 10; ++n) {
        recording.Down(kKey, n * 1000);
        recording.Up(kKey, n * 1000 + 300);
    }
    ASSERT_TRUE(recording.Done());
    recording.Down(kKey, 9300);
    EXPECT_TRUE(recording.Held());
    EXPECT_FALSE(recording.Done());
    recording.Up(kKey, 9800);
    EXPECT_TRUE(recording.Done());
    EXPECT_EQ(recording.Presses().last().Held(), 800);
}

}  // namespace
