#pragma once

class Adaptation;

// Scanning in the picture choice, for a child with one switch (or two): a frame
// stands on the picture or on the arrow, and one input chooses what is framed.
// The frame starts on the picture when the window opens and after each choice.
// Automatic: the frame moves between the two by itself every ScanMs, and the
// advance key (every key with "-- Any key --") or a click anywhere chooses what is
// framed. Step: the advance key moves the frame and the sound key chooses. The
// window passes each input through its gate first. With scanning off (`Scan` 0)
// the picture choice answers as it always has: a click chooses what it hits, the
// sound key plays the sound and else the advance key shows the next picture.
class Scanner {
public:
    enum class Mode { Off = 0, Automatic = 1, Step = 2 };
    enum class Target { Picture, Arrow };
    // What the window is to do with an input.
    enum class Action {
        Nothing,
        MoveFrame,  // gated
        PlaySound,  // the picture is chosen: its sound, gated
        ShowNext,   // the arrow is chosen: the next picture, gated
    };

    explicit Scanner(const Adaptation& options);

    Mode ScanMode() const;
    // Where the frame stands; meaningful while scanning is on.
    Target Framed() const { return framed_; }

    // A key press that the window's key handling left to the picture choice, with
    // whether it is the sound key and whether it is the advance key.
    Action Key(bool soundKey, bool advanceKey) const;
    // A click on the picture or on the arrow.
    Action Click(Target clicked) const;

    // The frame on the picture and the automatic step's time from nought: the
    // window opened, a choice was made, a new picture came.
    void Restart();
    // The frame moves to the other pane; the automatic step's time starts again.
    void Move();
    // Time passes (the window's timer, `ms` a tick). True when the frame moved.
    bool Tick(int ms);

private:
    Action Choose(Target target) const;

    const Adaptation& options_;
    Target framed_ = Target::Picture;
    int elapsed_ = 0;
};
