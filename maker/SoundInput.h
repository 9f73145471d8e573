#pragma once

#include "maker/SoundDecoder.h"

#include <QString>

// The microphone, as the game maker records from it. The maker's window reaches
// it only through this, so its tests give it recordings of their own.
class SoundInput {
public:
    virtual ~SoundInput() = default;

    // Why nothing can be recorded (no microphone), for the user; empty when a
    // recording can be made.
    virtual QString Missing() const = 0;

    // Starts recording from the default microphone. Throws Failure, in Swedish,
    // when it cannot start.
    virtual void Start() = 0;

    // The loudest sample since the last call, from 0 to 1: the live level meter.
    virtual float TakeLevel() = 0;

    // Ends the recording and gives the sound recorded since Start.
    virtual SoundDecoder::Pcm Stop() = 0;
};
