#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

// Which presses of keys, mouse buttons and gamepad buttons count, by two options
// that adapt play to a child's switch: the acceptance time (a press counts only
// once it has been held that long, and counts at that moment; a shorter press is
// refused as "short") and the one-press rule (a held key acts once, and its
// auto-repeats are refused as "repeat" until it is released). With both off every
// press counts at once, as it comes.
//
// Each call gives two times: `stamp`, the time the system put on the event, which
// tells a held key's auto-repeat from a real release (a repeat comes as a release
// and a press with the same stamp; 0 for an event without one), and `now`, the
// program's own clock in milliseconds, which measures holds.
class PressFilter {
public:
    enum class Device { Key, Mouse, Pad };
    struct Input {
        Device device = Device::Key;
        int code = 0;  // the key, the mouse button or the gamepad's button
        friend bool operator==(const Input&, const Input&) = default;
    };
    enum class Verdict { Accepted, Short, Repeat };
    struct Outcome {
        Input input;
        Verdict verdict = Verdict::Accepted;
        qint64 heldMs = 0;  // how long the press had been held when it was judged
        // What an accepted press does; run it at once.
        std::function<void()> act;
    };

    // The options as the windows read them at each press.
    void SetOptions(int acceptMs, bool onePerPress);

    // A press. `act` is what it does once it counts.
    std::vector<Outcome> Press(Input input, quint64 stamp, qint64 now, std::function<void()> act);
    // A release that the system did not mark as an auto-repeat.
    std::vector<Outcome> Release(Input input, quint64 stamp, qint64 now);
    // The presses whose acceptance time has passed by `now`.
    std::vector<Outcome> Due(qint64 now);
    // When the next held press is due, if one is waiting.
    std::optional<qint64> NextDue() const;

    // The most presses that are followed at once; a flood of other inputs pushes out
    // the oldest.
    static constexpr std::size_t kMostHeld = 16;

private:
    struct Held {
        Input input;
        qint64 pressedAt = 0;
        bool accepted = false;
        // A release not yet known to be real: a press with its stamp makes it a repeat.
        std::optional<quint64> releaseStamp;
        qint64 releasedAt = 0;
        std::function<void()> act;
    };

    Held* Find(Input input);
    // Judges a held press whose release turned out to be real, and forgets it.
    void Forget(std::vector<Held>::iterator held, std::vector<Outcome>& out);

    int acceptMs_ = 0;
    bool onePerPress_ = false;
    std::vector<Held> held_;
};
