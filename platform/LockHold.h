#pragma once

#include <QtGlobal>
#include <optional>

// Esc in a locked game. A press that ends before the hold time is the child's key
// like any other; held for the hold time, it leaves the game. A ring over the
// picture shows how far the hold has come.
//
// A held key's auto-repeat comes as a release and a press with the same time, and
// under X11 the first such release is not marked as a repeat: a release that is
// not marked stands for a moment (kRepeatMs) before it counts, and a press with its
// time makes it a repeat. A repeat's press that comes later than that (a busy
// machine) takes the hold up again from where it began. Key events that carry no
// time (made by the program itself) count as they are marked.
//
// Times are milliseconds: `now` on the caller's steady clock, `time` the system's
// time of the key event (0 when it has none).
class LockHold {
public:
    enum class Outcome {
        None,   // nothing to do yet
        Key,    // a short press: the child's key
        Leave,  // held for the hold time: the game closes
    };

    // How long a release waits for the press of a repeat.
    static constexpr qint64 kRepeatMs = 50;

    explicit LockHold(int holdMs);

    int HoldMs() const { return holdMs_; }

    Outcome Pressed(qint64 now, quint64 time, bool autoRepeat);
    Outcome Released(qint64 now, quint64 time, bool autoRepeat);
    // What the hold comes to by `now`; the caller asks at every frame of the ring.
    Outcome Poll(qint64 now);

    // Whether Esc is down, as far as the hold knows.
    bool Held() const { return start_.has_value(); }
    // The ring's fill at `now`, from 0 (Esc up) to 1 (held for the hold time).
    double Fill(qint64 now) const;

private:
    struct Release {
        qint64 now;
        quint64 time;
    };
    // What a release at `at` ends the hold as.
    Outcome EndAt(qint64 at);

    int holdMs_;
    std::optional<qint64> start_;
    std::optional<Release> release_;
    // The last release that counted as a key, and when its hold began.
    std::optional<Release> keyRelease_;
    qint64 keyStart_ = 0;
};
