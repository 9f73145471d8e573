#pragma once

#include <QtGlobal>
#include <optional>

// Tells a real key release from one of a held key's auto-repeat, which comes as a
// release and a press with the same time. The system marks such a release as a
// repeat only when it has already seen the press that follows, and under X11 it
// has not for the first repeat of a key: so a release that is not marked is held
// until the next press tells what it was. Key events that carry no time (made by
// the program itself) count as they are marked.
class HeldKey {
public:
    // A key release that the system did not mark as a repeat.
    void Released(int key, quint64 time);
    // A key press: whether a real release came since the press before.
    bool Pressed(int key, quint64 time);

private:
    struct Release {
        int key;
        quint64 time;
    };
    std::optional<Release> held_;
    // A release that no press followed at once: it was real.
    bool released_ = false;
};
