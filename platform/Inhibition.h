#pragma once

// Something the program has asked of the desktop for as long as it lives, such as
// a compositor's keeping the screen awake.
class Inhibition {
public:
    virtual ~Inhibition() = default;

    // Whether the desktop has said that it does what was asked, now.
    virtual bool Active() const = 0;
};
