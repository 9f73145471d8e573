#include "play/PressFilter.h"

#include <algorithm>

void PressFilter::SetOptions(int acceptMs, bool onePerPress) {
    acceptMs_ = std::max(0, acceptMs);
    onePerPress_ = onePerPress;
}

PressFilter::Held* PressFilter::Find(Input input) {
    const auto found = std::find_if(held_.begin(), held_.end(),
                                    [&input](const Held& held) { return held.input == input; });
    return found == held_.end() ? nullptr : &*found;
}

void PressFilter::Forget(std::vector<Held>::iterator held, std::vector<Outcome>& out) {
    if (!held->accepted) {
        out.push_back({held->input, Verdict::Short, held->releasedAt - held->pressedAt, {}});
    }
    held_.erase(held);
}

std::vector<PressFilter::Outcome> PressFilter::Press(Input input, quint64 stamp, qint64 now,
                                                     std::function<void()> act) {
    std::vector<Outcome> out;
    Held* held = Find(input);
    if (held != nullptr && held->releaseStamp) {
        if (stamp != 0 && *held->releaseStamp == stamp) {
            held->releaseStamp.reset();  // an auto-repeat: the key was never let go
        } else {
            Forget(held_.begin() + (held - held_.data()), out);
            held = nullptr;
        }
    }
    if (held != nullptr) {
        // The key is still down: an auto-repeat.
        if (!held->accepted) {
            return out;  // part of the hold that is being timed
        }
        if (onePerPress_) {
            out.push_back({input, Verdict::Repeat, now - held->pressedAt, {}});
        } else {
            out.push_back({input, Verdict::Accepted, now - held->pressedAt, std::move(act)});
        }
        return out;
    }
    if (acceptMs_ == 0 && !onePerPress_) {
        out.push_back({input, Verdict::Accepted, 0, std::move(act)});
        return out;
    }
    if (held_.size() >= kMostHeld) {
        held_.erase(held_.begin());
    }
    held_.push_back({input, now, acceptMs_ == 0, std::nullopt, 0, {}});
    if (acceptMs_ == 0) {
        out.push_back({input, Verdict::Accepted, 0, std::move(act)});
    } else {
        held_.back().act = std::move(act);
    }
    return out;
}

std::vector<PressFilter::Outcome> PressFilter::Release(Input input, quint64 stamp, qint64 now) {
    std::vector<Outcome> out;
    Held* held = Find(input);
    if (held == nullptr) {
        return out;
    }
    const auto at = held_.begin() + (held - held_.data());
    if (held->releaseStamp) {
        // Two releases without a press between them: the first was real.
        Forget(at, out);
        return out;
    }
    held->releaseStamp = stamp;
    held->releasedAt = now;
    // Only keys repeat, and only events with a stamp can be told from a repeat.
    if (input.device != Device::Key || stamp == 0) {
        Forget(at, out);
    }
    return out;
}

std::vector<PressFilter::Outcome> PressFilter::Due(qint64 now) {
    std::vector<Outcome> out;
    for (auto held = held_.begin(); held != held_.end();) {
        if (held->accepted || held->pressedAt + acceptMs_ > now) {
            ++held;
        } else if (held->releaseStamp) {
            // No press came with the release's stamp: the key was let go early.
            out.push_back({held->input, Verdict::Short, held->releasedAt - held->pressedAt, {}});
            held = held_.erase(held);
        } else {
            held->accepted = true;
            out.push_back(
                {held->input, Verdict::Accepted, now - held->pressedAt, std::move(held->act)});
            held->act = {};
            ++held;
        }
    }
    return out;
}

std::optional<qint64> PressFilter::NextDue() const {
    std::optional<qint64> next;
    for (const Held& held : held_) {
        if (!held.accepted) {
            const qint64 due = held.pressedAt + acceptMs_;
            next = next ? std::min(*next, due) : due;
        }
    }
    return next;
}
