#pragma once

#include "maker/SoundInput.h"

#include <memory>

// The default microphone through Qt Multimedia's audio source. The source lives
// on the media thread (see MediaThread), as every sound object of the program
// does, and hands its samples over as they arrive, so a sound server that does not
// answer never holds the window thread: Missing and Start wait for the media
// thread's answer while the window goes on drawing, at most kAnswerTimeoutMs;
// TakeLevel and Stop return at once.
class QtSoundInput : public SoundInput {
public:
    // How long Missing and Start wait for the sound server. A server that answers
    // does within milliseconds; the first question of a run may wait for the media
    // framework to start.
    static constexpr int kAnswerTimeoutMs = 5000;

    QtSoundInput();
    ~QtSoundInput() override;

    QString Missing() const override;
    // Records in 16-bit mono at 44,100 samples a second when the microphone takes
    // that, else in the microphone's own format. A recording that runs is ended
    // and dropped first.
    void Start() override;
    float TakeLevel() override;
    // The samples handed over until now; those still on their way are dropped.
    // Without a recording, no samples.
    SoundDecoder::Pcm Stop() override;

private:
    struct Recording;
    std::shared_ptr<Recording> recording_;
};
