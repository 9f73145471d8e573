#include "maker/MakerDraft.h"

#include "maker/DraftConversion.h"
#include "maker/PictureConverter.h"
#include "maker/SaveConflict.h"
#include "maker/StripChoice.h"
#include "platform/Failure.h"
#include "platform/Platform.h"

#include <QWidget>

MakerDraft::MakerDraft(const QString& library, const QString& game, QWidget* window)
    : QObject(window),
      window_(window),
      draft_(game.isEmpty() ? GameDraft(library) : GameDraft::Open(game)) {}

MakerDraft::~MakerDraft() = default;

void MakerDraft::Remember() {
    history_.Remember(draft_);
    emit StateChanged();
}

void MakerDraft::AddPictures(const QStringList& files, int chosen) {
    Remember();
    std::vector<int> ids;
    for (const QString& file : files) {
        ids.push_back(draft_.AddConverting(file));
    }
    const int batch = batches_.Start(ids);
    converters_[batch] = std::make_unique<PictureConverter>(
        files, this, [this, ids](PictureConverter::Result& result) {
            Platform::Guard(window_, [&] { Took(ids[result.index], result.problem, result.jpeg); });
        });
    emit Status(batches_.Progress(), batches_.Added(), batches_.Adding());
    emit Refilled(chosen != 0 ? chosen : ids.front());
}

void MakerDraft::Took(int id, const QString& problem, const QByteArray& jpeg) {
    batches_.Took(problem);
    if (jpeg.isEmpty()) {
        draft_.Failed(id);
        history_.Failed(id);
        emit Refilled(kKeepChosen);
    } else {
        draft_.Converted(id, jpeg);
        history_.Converted(id, jpeg);
        if (draft_.IndexOf(id) >= 0) {
            emit PictureAdded(id);
        }
    }
    for (const int batch : batches_.EndOver(draft_, history_)) {
        converters_.erase(batch);
    }
    emit Status(batches_.Progress(), batches_.Added(), batches_.Adding());
    emit StateChanged();
    if (batches_.Running()) {
        return;
    }
    const PictureBatches::Outcome outcome = batches_.Finish();
    emit Status(outcome.status, 0, 0);
    if (!outcome.failed.isEmpty()) {
        Platform::Get().ShowMessage(outcome.failed, SaveConflict::Title());
    }
}

void MakerDraft::Move(int from, int to) {
    Remember();
    draft_.Move(from, to);
    emit Refilled(draft_.Pictures()[to].id);
}

void MakerDraft::Remove(int index) {
    Remember();
    draft_.Remove(index);
    emit Refilled(StripChoice::Kept(draft_, 0, index));
}

void MakerDraft::Rename(int index, const QString& title) {
    const GameDraft before = draft_;
    draft_.Rename(index, title);
    if (draft_.Pictures()[index].title != before.Pictures()[index].title) {
        history_.Remember(before);
        emit StateChanged();
    }
    emit PictureChanged(draft_.Pictures()[index].id);
}

void MakerDraft::SetSound(int id, const QByteArray& wav) {
    if (const int index = draft_.IndexOf(id); index >= 0) {
        Remember();
        draft_.SetSound(index, wav);
        emit PictureChanged(id);
    }
    emit StateChanged();
}

void MakerDraft::RemoveSound(int index) {
    if (!draft_.Pictures()[index].HasSound()) {
        return;
    }
    Remember();
    draft_.RemoveSound(index);
    emit PictureChanged(draft_.Pictures()[index].id);
    emit StateChanged();
}

void MakerDraft::TakeOrder(const std::vector<int>& ids, int chosen) {
    if (ids.size() != draft_.Pictures().size()) {
        return;
    }
    const GameDraft before = draft_;
    bool moved = false;
    for (int row = 0; row < static_cast<int>(ids.size()); ++row) {
        const int at = draft_.IndexOf(ids[row]);
        if (at >= 0 && at != row) {
            draft_.Move(at, row);
            moved = true;
        }
    }
    if (moved) {
        history_.Remember(before);
        emit StateChanged();
    }
    emit Refilled(chosen);
}

void MakerDraft::Undo(int chosen, int index) {
    if (history_.Empty()) {
        return;
    }
    const std::vector<int> before = StripChoice::Ids(draft_);
    history_.Undo(draft_);
    emit Refilled(StripChoice::AfterUndo(draft_, before, chosen, index));
}

void MakerDraft::ConvertedSound(int id, const QByteArray& wav) {
    draft_.ConvertedSound(id, wav);
    emit Refilled(id);
}

void MakerDraft::ConvertThen(const std::function<void()>& next) {
    if (conversion_) {
        return;
    }
    if (!draft_.Unconverted()) {
        next();
        return;
    }
    conversion_ = std::make_unique<DraftConversion>(draft_);
    const auto show = [this](int done, int total) {
        emit Status(
            QStringLiteral("Gör om bilder och ljud för spelet: %1 av %2").arg(done).arg(total),
            done, total);
    };
    show(0, conversion_->Total());
    connect(conversion_.get(), &DraftConversion::Progress, this, show);
    connect(conversion_.get(), &DraftConversion::Finished, this, [this, next] {
        const QStringList problems = conversion_->Apply(draft_);
        conversion_.release()->deleteLater();
        emit Status(QString(), 0, 0);
        emit Refilled(kKeepChosen);
        emit ConversionOver();
        Platform::Guard(window_, [&] {
            if (!problems.isEmpty()) {
                throw Failure(QStringLiteral("Spelet sparades inte: de här filerna kunde inte "
                                             "göras om.\n\n%1\n\nTa bort bilden ur spelet eller "
                                             "byt ut filen, och försök igen")
                                  .arg(problems.join('\n')));
            }
            next();
        });
    });
    emit StateChanged();
}

QStringList MakerDraft::Save(const QString& name, bool replace) {
    const QStringList notes = draft_.Save(name, replace);
    history_.Clear();
    return notes;
}
