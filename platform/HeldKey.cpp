/*
 * Matches a press to the release before it: only the same key and the same nonzero time cancel
 * that release.
 */
#include "platform/HeldKey.h"

void HeldKey::Released(int key, quint64 time) {
    released_ = released_ || held_.has_value();
    held_ = Release{key, time};
}

bool HeldKey::Pressed(int key, quint64 time) {
    const bool repeat = held_ && held_->key == key && held_->time == time && time != 0;
    const bool released = released_ || (held_ && !repeat);
    held_.reset();
    released_ = false;
    return released;
}
