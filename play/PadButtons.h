#pragma once

class Settings;

// What a gamepad button does in a play window: button 1 (A) acts as the advance key
// and button 2 (B) as the sound key; while the advance key is "-- Any key --" every
// button advances. As with keys, the sound key is tested first and wins, in a window
// that has one.
class PadButtons {
public:
    enum class Action { None, Advance, Sound };

    static Action Of(const Settings& settings, int button, bool hasSoundKey);
};
