#include "play/Scanner.h"

#include "settings/Adaptation.h"

Scanner::Scanner(const Adaptation& options) : options_(options) {}

Scanner::Mode Scanner::ScanMode() const {
    return static_cast<Mode>(options_.Number(Adapt::Scan));
}

Scanner::Action Scanner::Choose(Target target) const {
    return target == Target::Picture ? Action::PlaySound : Action::ShowNext;
}

Scanner::Action Scanner::Key(bool soundKey, bool advanceKey) const {
    switch (ScanMode()) {
        case Mode::Off:
            if (soundKey) {
                return Action::PlaySound;
            }
            return advanceKey ? Action::ShowNext : Action::Nothing;
        case Mode::Automatic:
            // One switch: the advance key chooses, whatever is framed; a sound key
            // of its own still plays the picture's sound.
            if (advanceKey) {
                return Choose(framed_);
            }
            return soundKey ? Action::PlaySound : Action::Nothing;
        case Mode::Step:
            // Two switches, the sound key first as without scanning.
            if (soundKey) {
                return Choose(framed_);
            }
            return advanceKey ? Action::MoveFrame : Action::Nothing;
    }
    return Action::Nothing;
}

Scanner::Action Scanner::Click(Target clicked) const {
    switch (ScanMode()) {
        case Mode::Automatic:
            // A switch box that clicks does so wherever the pointer happens to be.
            return Choose(framed_);
        case Mode::Off:
        case Mode::Step:
            // A click points at what it chooses.
            return Choose(clicked);
    }
    return Choose(clicked);
}

void Scanner::Restart() {
    framed_ = Target::Picture;
    elapsed_ = 0;
}

void Scanner::Move() {
    framed_ = framed_ == Target::Picture ? Target::Arrow : Target::Picture;
    elapsed_ = 0;
}

bool Scanner::Tick(int ms) {
    if (ScanMode() != Mode::Automatic) {
        return false;
    }
    elapsed_ += ms;
    if (elapsed_ < options_.Number(Adapt::ScanMs)) {
        return false;
    }
    Move();
    return true;
}
