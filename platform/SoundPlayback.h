#pragma once

#include <QString>

// Plays the sounds of a game, one at a time: a request returns at once and ends
// the sound that is playing.
class SoundPlayback {
public:
    virtual ~SoundPlayback() = default;

    // Starts playing `fileName`, relative to the current folder and found without
    // regard to case, and returns at once.
    virtual void Play(const QString& fileName) = 0;
};
