#include "maker/StripChoice.h"

#include "maker/GameDraft.h"

#include <algorithm>

std::vector<int> StripChoice::Ids(const GameDraft& draft) {
    std::vector<int> ids;
    for (const GameDraft::Picture& picture : draft.Pictures()) {
        ids.push_back(picture.id);
    }
    return ids;
}

int StripChoice::Kept(const GameDraft& draft, int chosen, int index) {
    const auto& pictures = draft.Pictures();
    if (pictures.empty()) {
        return 0;
    }
    if (chosen != 0 && draft.IndexOf(chosen) >= 0) {
        return chosen;
    }
    return pictures[std::clamp(index, 0, static_cast<int>(pictures.size()) - 1)].id;
}

int StripChoice::AfterUndo(const GameDraft& draft, const std::vector<int>& before, int chosen,
                           int index) {
    for (const GameDraft::Picture& picture : draft.Pictures()) {
        if (std::find(before.begin(), before.end(), picture.id) == before.end()) {
            return picture.id;
        }
    }
    return Kept(draft, chosen, index);
}
