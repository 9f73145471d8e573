#pragma once

#include "maker/DraftHistory.h"
#include "maker/GameDraft.h"
#include "maker/PictureBatches.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class DraftConversion;
class PictureConverter;
class QWidget;

// The game that the maker's window changes, and its save. Every change of the strip
// goes through here and is remembered for "Ångra"; pictures being added are
// converted in the background, and what the save converts is converted before
// it. Signals tell what changed, for the window's parts to show it.
class MakerDraft : public QObject {
    Q_OBJECT

public:
    // Refilled's picture when the chosen picture stays chosen.
    static constexpr int kKeepChosen = -1;

    // A new game in the folder `library` when `game` is empty, else the game in
    // the folder `game`. Failures of the background work are reported over `window`.
    MakerDraft(const QString& library, const QString& game, QWidget* window);
    ~MakerDraft() override;

    const GameDraft& Draft() const { return draft_; }
    bool CanUndo() const { return !history_.Empty(); }
    // Whether pictures are being added.
    bool Adding() const { return batches_.Running(); }
    // Whether the save's conversions run.
    bool Converting() const { return conversion_ != nullptr; }

    // Each change below is remembered for "Ångra". `chosen` is the id of the
    // picture chosen in the strip, `index` its place.
    void AddPictures(const QStringList& files, int chosen);
    void Move(int from, int to);
    void Remove(int index);
    // Throws Failure for a title that cannot be a picture's name.
    void Rename(int index, const QString& title);
    void SetSound(int id, const QByteArray& wav);
    void RemoveSound(int index);
    // The strip's order after a drag.
    void TakeOrder(const std::vector<int>& ids, int chosen);
    void Undo(int chosen, int index);
    // The sound of the picture `id` converted to be heard, as the save would.
    void ConvertedSound(int id, const QByteArray& wav);

    // Runs `next` once the pictures and sounds that the save converts are
    // converted, at once when there are none; none of it when one cannot be.
    void ConvertThen(const std::function<void()>& next);
    // Saves the game as `name`; returns the names that changed, with why.
    QStringList Save(const QString& name, bool replace);

signals:
    // The strip is to show the draft anew, with the picture `chosen` chosen.
    void Refilled(int chosen);
    // The picture `id` is to show anew in its item.
    void PictureChanged(int id);
    // The picture `id` was added: its thumbnail can be made.
    void PictureAdded(int id);
    // What the controls depend on may have changed.
    void StateChanged();
    // The status line and its progress: `total` 0 hides the progress.
    void Status(const QString& text, int done, int total);
    // The save's conversions are over, done or not.
    void ConversionOver();

private:
    void Remember();
    void Took(int id, const QString& problem, const QByteArray& jpeg);

    QWidget* window_;
    GameDraft draft_;
    DraftHistory history_;
    PictureBatches batches_;
    std::map<int, std::unique_ptr<PictureConverter>> converters_;  // by batch
    std::unique_ptr<DraftConversion> conversion_;  // what the save converts, while it runs
};
