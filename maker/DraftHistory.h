#pragma once

#include "maker/GameDraft.h"

#include <QByteArray>
#include <deque>

// What "Ångra" takes back: the draft as it was before each change of the strip (a
// picture added, removed, moved or renamed, a sound set or removed), the last
// change first, until the game is saved. Pictures that are converted or fail
// meanwhile are so in the drafts it goes back to as well.
class DraftHistory {
public:
    // The most changes it goes back through; older ones are forgotten.
    static constexpr int kMostSteps = 200;

    // `before` is the draft as it is before a change.
    void Remember(const GameDraft& before);
    bool Empty() const { return steps_.empty(); }
    // Takes the last change back in `draft`.
    void Undo(GameDraft& draft);
    // Forgets every change: the draft was saved.
    void Clear() { steps_.clear(); }

    void Converted(int id, const QByteArray& jpeg);
    void Failed(int id);
    // Whether the picture `id` is converting in a draft it may go back to.
    bool Converting(int id) const;

private:
    std::deque<GameDraft> steps_;
};
