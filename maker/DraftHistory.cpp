#include "maker/DraftHistory.h"

#include <algorithm>

void DraftHistory::Remember(const GameDraft& before) {
    steps_.push_back(before);
    if (steps_.size() > kMostSteps) {
        steps_.pop_front();
    }
}

void DraftHistory::Undo(GameDraft& draft) {
    if (steps_.empty()) {
        return;
    }
    draft.Restore(steps_.back());
    steps_.pop_back();
}

void DraftHistory::Converted(int id, const QByteArray& jpeg) {
    for (GameDraft& step : steps_) {
        step.Converted(id, jpeg);
    }
}

void DraftHistory::Failed(int id) {
    for (GameDraft& step : steps_) {
        step.Failed(id);
    }
}

bool DraftHistory::Converting(int id) const {
    return std::any_of(steps_.begin(), steps_.end(), [id](const GameDraft& step) {
        const int index = step.IndexOf(id);
        return index >= 0 && step.Pictures()[index].converting;
    });
}
