#pragma once

#include <vector>

class GameDraft;

// Which picture the maker's strip chooses after a change of its draft: an id of
// the draft's pictures, 0 for none.
class StripChoice {
public:
    // The ids of the draft's pictures, in play order.
    static std::vector<int> Ids(const GameDraft& draft);
    // `chosen` while the draft has it; otherwise the picture now at the place
    // `index` of the chosen one, or the last when the strip no longer reaches there.
    static int Kept(const GameDraft& draft, int chosen, int index);
    // After "Ångra", from the draft's pictures `before` it: a picture that came
    // back, the first of them; otherwise as Kept.
    static int AfterUndo(const GameDraft& draft, const std::vector<int>& before, int chosen,
                         int index);
};
