#include "settings/PressRecording.h"

void PressRecording::Down(int source, qint64 time) {
    if (held_) {
        return;
    }
    if (!presses_.isEmpty() && source == source_ && presses_.last().up == time) {
        presses_.last().up = -1;
        held_ = true;
        return;
    }
    if (Done()) {
        return;
    }
    Press press;
    press.down = time;
    press.bounce = !presses_.isEmpty() && time - presses_.last().up < kBounceMs;
    presses_.append(press);
    held_ = true;
    source_ = source;
}

void PressRecording::Up(int source, qint64 time) {
    if (!held_ || source != source_) {
        return;
    }
    // A clock that went back gives a press of no length, never a negative one.
    presses_.last().up = qMax(time, presses_.last().down);
    held_ = false;
}

int PressRecording::Counted() const {
    int counted = 0;
    for (const Press& press : presses_) {
        counted += !press.bounce && press.up >= 0 ? 1 : 0;
    }
    return counted;
}

void PressRecording::Clear() {
    presses_.clear();
    held_ = false;
}
