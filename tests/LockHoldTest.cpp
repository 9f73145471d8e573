#include "platform/LockHold.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Outcome = LockHold::Outcome;

// A key event of Esc, or a look at the hold at a frame of the ring.
struct Step {
    enum Kind { Press, Release, Frame } kind;
    qint64 now;
    quint64 time = 0;
    bool autoRepeat = false;
};

Outcome Take(LockHold& hold, const Step& step) {
    switch (step.kind) {
        case Step::Press:
            return hold.Pressed(step.now, step.time, step.autoRepeat);
        case Step::Release:
            return hold.Released(step.now, step.time, step.autoRepeat);
        case Step::Frame:
            return hold.Poll(step.now);
    }
    return Outcome::None;
}

TEST(LockHold, AShortPressIsAKeyAndAHoldLeaves) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        // The outcomes that are not None, in order.
        std::vector<Outcome> outcomes;
    } cases[] = {
        {"a tap without event times", {{Step::Press, 0}, {Step::Release, 120}}, {Outcome::Key}},
        {"a tap with event times counts once no repeat follows",
         {{Step::Press, 0, 5000},
          {Step::Release, 120, 5120},
          {Step::Frame, 150},
          {Step::Frame, 170},
          {Step::Frame, 200}},
         {Outcome::Key}},
        {"a press let go just before the hold time",
         {{Step::Press, 0}, {Step::Frame, 2999}, {Step::Release, 2999}},
         {Outcome::Key}},
        {"held for the hold time",
         {{Step::Press, 0}, {Step::Frame, 2999}, {Step::Frame, 3000}},
         {Outcome::Leave}},
        {"released late with no frame between",
         {{Step::Press, 0, 1}, {Step::Release, 3200, 3201}},
         {Outcome::Leave}},
        {"auto-repeat whose releases are marked",
         {{Step::Press, 0, 1000},
          {Step::Release, 500, 1500, true},
          {Step::Press, 500, 1500, true},
          {Step::Frame, 1000},
          {Step::Release, 2000, 3000, true},
          {Step::Press, 2000, 3000, true},
          {Step::Frame, 3000}},
         {Outcome::Leave}},
        {"auto-repeat whose first release is not marked",
         {{Step::Press, 0, 1000},
          {Step::Release, 500, 1500},
          {Step::Press, 501, 1500, true},
          {Step::Frame, 600},
          {Step::Frame, 3000}},
         {Outcome::Leave}},
        {"a repeat's press that comes late takes the hold up again",
         {{Step::Press, 0, 1000},
          {Step::Release, 500, 1500},
          {Step::Frame, 600},
          {Step::Press, 610, 1500, true},
          {Step::Frame, 2999},
          {Step::Frame, 3000}},
         {Outcome::Key, Outcome::Leave}},
        {"repeats without releases (detectable auto-repeat)",
         {{Step::Press, 0, 1000},
          {Step::Press, 500, 1500, true},
          {Step::Press, 530, 1530, true},
          {Step::Frame, 3000}},
         {Outcome::Leave}},
        {"two quick taps are two keys",
         {{Step::Press, 0, 1000},
          {Step::Release, 80, 1080},
          {Step::Press, 110, 1110},
          {Step::Release, 190, 1190},
          {Step::Frame, 400}},
         {Outcome::Key, Outcome::Key}},
        {"a repeat of an Esc held before the window had it starts no hold",
         {{Step::Press, 0, 1000, true}, {Step::Frame, 4000}, {Step::Release, 4100, 5100}},
         {}},
        {"a release with no press before it", {{Step::Release, 10}, {Step::Frame, 4000}}, {}},
        {"a tap after a hold that left begins anew",
         {{Step::Press, 0}, {Step::Frame, 3000}, {Step::Press, 3500}, {Step::Release, 3600}},
         {Outcome::Leave, Outcome::Key}},
    };
    for (const auto& c : cases) {
        LockHold hold(3000);
        std::vector<Outcome> outcomes;
        for (const Step& step : c.steps) {
            if (const Outcome outcome = Take(hold, step); outcome != Outcome::None) {
                outcomes.push_back(outcome);
            }
        }
        EXPECT_EQ(outcomes, c.outcomes) << c.what;
        EXPECT_FALSE(hold.Held()) << c.what;
    }
}

TEST(LockHold, TheRingFillsWhileEscIsHeldAndEmptiesWhenLetGo) {
    LockHold hold(2000);
    EXPECT_EQ(hold.Fill(0), 0.0);
    hold.Pressed(1000, 1, false);
    const struct {
        qint64 now;
        double fill;
    } frames[] = {{1000, 0.0}, {1500, 0.25}, {2000, 0.5}, {2999, 0.9995}, {3000, 1.0}, {9000, 1.0}};
    for (const auto& frame : frames) {
        EXPECT_DOUBLE_EQ(hold.Fill(frame.now), frame.fill) << frame.now;
    }
    // Let go at half: while the release waits for a repeat the ring stands still,
    // then it is empty.
    LockHold early(2000);
    early.Pressed(0, 100, false);
    early.Released(1000, 1100, false);
    EXPECT_DOUBLE_EQ(early.Fill(1030), 0.5);
    EXPECT_EQ(early.Poll(1000 + LockHold::kRepeatMs), Outcome::Key);
    EXPECT_EQ(early.Fill(1100), 0.0);
}

}  // namespace
