#include "play/PressFilter.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <vector>

namespace {

using Device = PressFilter::Device;
using Verdict = PressFilter::Verdict;

// One event for the filter: a press, a release, or the time reaching `now` (for the
// presses that wait for their acceptance time).
struct Event {
    enum Kind { Press, Release, Time } kind;
    int code;
    quint64 stamp;
    qint64 now;
    Device device = Device::Key;
};

Event P(int code, quint64 stamp, qint64 now, Device device = Device::Key) {
    return {Event::Press, code, stamp, now, device};
}
Event R(int code, quint64 stamp, qint64 now, Device device = Device::Key) {
    return {Event::Release, code, stamp, now, device};
}
Event T(qint64 now) {
    return {Event::Time, 0, 0, now};
}

// Feeds the events and writes down each judgement as "<code> <verdict> <held>", and
// "act <code>" whenever an accepted press's action runs.
QStringList Judge(int acceptMs, bool onePerPress, const std::vector<Event>& events) {
    PressFilter filter;
    filter.SetOptions(acceptMs, onePerPress);
    QStringList seen;
    const auto note = [&seen](const std::vector<PressFilter::Outcome>& outcomes) {
        for (const PressFilter::Outcome& outcome : outcomes) {
            const char* verdict = outcome.verdict == Verdict::Accepted ? "accepted"
                                  : outcome.verdict == Verdict::Short  ? "short"
                                                                       : "repeat";
            seen << QStringLiteral("%1 %2 %3")
                        .arg(outcome.input.code)
                        .arg(verdict)
                        .arg(outcome.heldMs);
            if (outcome.act) {
                outcome.act();
            } else if (outcome.verdict == Verdict::Accepted) {
                seen << QStringLiteral("no action");
            }
        }
    };
    for (const Event& event : events) {
        const PressFilter::Input input{event.device, event.code};
        switch (event.kind) {
            case Event::Press:
                note(filter.Press(input, event.stamp, event.now, [&seen, code = event.code] {
                    seen << QStringLiteral("act %1").arg(code);
                }));
                break;
            case Event::Release:
                note(filter.Release(input, event.stamp, event.now));
                break;
            case Event::Time:
                note(filter.Due(event.now));
                break;
        }
    }
    return seen;
}

TEST(PressFilter, JudgesHoldsRepeatsAndReleases) {
    const struct {
        const char* what;
        int acceptMs;
        bool onePerPress;
        std::vector<Event> events;
        QStringList judged;
    } cases[] = {
        {"both off: every press and repeat counts at once",
         0,
         false,
         {P(1, 10, 10), R(1, 700, 700), P(1, 700, 700), R(1, 740, 740), P(1, 740, 740)},
         {"1 accepted 0", "act 1", "1 accepted 0", "act 1", "1 accepted 0", "act 1"}},
        {"a press held past the acceptance time counts at that moment",
         200,
         false,
         {P(1, 10, 1000), T(1199), T(1200), R(1, 410, 1400), T(1600)},
         {"1 accepted 200", "act 1"}},
        {"a 50 ms press is short once its time is up",
         200,
         false,
         {P(1, 10, 1000), R(1, 60, 1050), T(1200)},
         {"1 short 50"}},
        {"a short press is told at once when another press shows the release was real",
         200,
         false,
         {P(1, 10, 1000), R(1, 60, 1050), P(1, 90, 1080), T(1280)},
         {"1 short 50", "1 accepted 200", "act 1"}},
        {"an auto-repeat inside the hold is part of it",
         1000,
         false,
         {P(1, 10, 0), R(1, 670, 660), P(1, 670, 660), T(1000)},
         {"1 accepted 1000", "act 1"}},
        {"without the one-press rule, repeats after the acceptance act as presses",
         200,
         false,
         {P(1, 10, 0), T(200), R(1, 670, 660), P(1, 670, 660)},
         {"1 accepted 200", "act 1", "1 accepted 660", "act 1"}},
        {"one press: repeats are refused until a real release",
         0,
         true,
         {P(1, 10, 0), R(1, 670, 660), P(1, 670, 660), P(1, 710, 700), R(1, 3000, 3000),
          P(1, 3500, 3500)},
         {"1 accepted 0", "act 1", "1 repeat 660", "1 repeat 700", "1 accepted 0", "act 1"}},
        {"one press with an acceptance time: held 3 s, it counts once",
         200,
         true,
         {P(1, 10, 0), T(200), R(1, 670, 660), P(1, 670, 660), R(1, 710, 700), P(1, 710, 700),
          R(1, 3010, 3000), T(3500)},
         {"1 accepted 200", "act 1", "1 repeat 660", "1 repeat 700"}},
        {"a release without a stamp is real at once",
         200,
         false,
         {P(1, 0, 0), R(1, 0, 30)},
         {"1 short 30"}},
        {"gamepad and mouse buttons never repeat: their releases are real at once",
         200,
         true,
         {P(1, 5, 0, Device::Pad), R(1, 5, 40, Device::Pad), P(1, 5, 60, Device::Mouse), T(260)},
         {"1 short 40", "1 accepted 200", "act 1"}},
        {"two keys are held apart",
         100,
         true,
         {P(1, 10, 0), P(2, 20, 50), R(1, 60, 60), T(100), T(150)},
         {"1 short 60", "2 accepted 100", "act 2"}},
        {"a bouncing switch never passes early: each bounce starts the hold anew",
         100,
         false,
         {P(1, 0, 0, Device::Pad), R(1, 0, 20, Device::Pad), P(1, 0, 30, Device::Pad),
          R(1, 0, 90, Device::Pad), P(1, 0, 95, Device::Pad), T(130), T(194), T(195)},
         {"1 short 20", "1 short 60", "1 accepted 100", "act 1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Judge(c.acceptMs, c.onePerPress, c.events), c.judged) << c.what;
    }
}

TEST(PressFilter, TellsWhenTheNextHoldIsDue) {
    PressFilter filter;
    filter.SetOptions(300, false);
    EXPECT_FALSE(filter.NextDue());
    filter.Press({Device::Key, 1}, 10, 1000, [] {});
    filter.Press({Device::Key, 2}, 20, 1100, [] {});
    EXPECT_EQ(filter.NextDue(), 1300);
    filter.Due(1300);
    EXPECT_EQ(filter.NextDue(), 1400);
    filter.Due(1400);
    EXPECT_FALSE(filter.NextDue());
}

TEST(PressFilter, AFloodOfInputsHoldsNoMoreThanItsLimit) {
    PressFilter filter;
    filter.SetOptions(2000, true);
    int acted = 0;
    // Thousands of different keys pressed and never released: only the latest are
    // followed, and none of them counts before its time.
    for (int i = 0; i < 5000; ++i) {
        EXPECT_TRUE(filter.Press({Device::Key, i}, i + 1, i, [&acted] { ++acted; }).empty());
    }
    EXPECT_EQ(filter.NextDue(), 5000 - PressFilter::kMostHeld + 2000);
    EXPECT_TRUE(filter.Due(6000).empty());
    EXPECT_EQ(filter.Due(7000).size(), PressFilter::kMostHeld);
    EXPECT_EQ(acted, 0) << "the actions are the caller's to run";
}

}  // namespace
