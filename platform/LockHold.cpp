#include "platform/LockHold.h"

#include <algorithm>

LockHold::LockHold(int holdMs) : holdMs_(holdMs) {}

LockHold::Outcome LockHold::EndAt(qint64 at) {
    const bool held = at - *start_ >= holdMs_;
    keyRelease_.reset();
    if (!held && release_) {
        keyRelease_ = release_;
        keyStart_ = *start_;
    }
    start_.reset();
    release_.reset();
    return held ? Outcome::Leave : Outcome::Key;
}

LockHold::Outcome LockHold::Pressed(qint64 now, quint64 time, bool autoRepeat) {
    if (!start_) {
        if (keyRelease_ && time != 0 && time == keyRelease_->time) {
            start_ = keyStart_;
            keyRelease_.reset();
            return Outcome::None;
        }
        // A repeat of a key pressed before the window had it (the Esc that left the
        // game over this one) starts no hold.
        if (!autoRepeat) {
            start_ = now;
        }
        return Outcome::None;
    }
    if (!release_) {
        return Outcome::None;
    }
    if (time != 0 && time == release_->time) {
        release_.reset();
        return Outcome::None;
    }
    // A real release came before this press: it ended the hold, and this press
    // begins the next.
    const Outcome ended = EndAt(release_->now);
    if (ended == Outcome::Key && !autoRepeat) {
        start_ = now;
    }
    return ended;
}

LockHold::Outcome LockHold::Released(qint64 now, quint64 time, bool autoRepeat) {
    if (!start_ || autoRepeat) {
        return Outcome::None;
    }
    if (time == 0 || now - *start_ >= holdMs_) {
        return EndAt(now);
    }
    release_ = Release{now, time};
    return Outcome::None;
}

LockHold::Outcome LockHold::Poll(qint64 now) {
    if (!start_) {
        return Outcome::None;
    }
    if (release_) {
        return now - release_->now >= kRepeatMs ? EndAt(release_->now) : Outcome::None;
    }
    return now - *start_ >= holdMs_ ? EndAt(now) : Outcome::None;
}

double LockHold::Fill(qint64 now) const {
    if (!start_) {
        return 0.0;
    }
    const qint64 until = release_ ? release_->now : now;
    return std::clamp(double(until - *start_) / holdMs_, 0.0, 1.0);
}
