#include "maker/PictureBatches.h"

#include "maker/DraftHistory.h"
#include "maker/GameDraft.h"

#include <algorithm>

int PictureBatches::Start(std::vector<int> ids) {
    adding_ += static_cast<int>(ids.size());
    batches_.push_back({next_, std::move(ids)});
    return next_++;
}

void PictureBatches::Took(const QString& problem) {
    ++added_;
    if (!problem.isEmpty()) {
        problems_.append(problem);
    }
}

std::vector<int> PictureBatches::EndOver(const GameDraft& draft, const DraftHistory& history) {
    const auto over = [&](const Batch& batch) {
        return std::none_of(batch.ids.begin(), batch.ids.end(), [&](int id) {
            const int index = draft.IndexOf(id);
            return (index >= 0 && draft.Pictures()[index].converting) || history.Converting(id);
        });
    };
    std::vector<int> ended;
    for (const Batch& batch : batches_) {
        if (over(batch)) {
            ended.push_back(batch.number);
        }
    }
    std::erase_if(batches_, over);
    return ended;
}

QString PictureBatches::Progress() const {
    return QStringLiteral("Lägger till bilder: %1 av %2").arg(added_).arg(adding_);
}

PictureBatches::Outcome PictureBatches::Finish() {
    const qsizetype count = added_ - problems_.size();
    Outcome outcome;
    outcome.status = count == 1 ? QStringLiteral("1 bild lades till.")
                                : QStringLiteral("%1 bilder lades till.").arg(count);
    if (!problems_.isEmpty()) {
        outcome.failed = QStringLiteral("De här bilderna kunde inte läggas till:\n\n%1")
                             .arg(problems_.join('\n'));
    }
    problems_.clear();
    added_ = 0;
    adding_ = 0;
    return outcome;
}
