#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class DraftHistory;
class GameDraft;

// The pictures being added to the maker's draft, a batch for each "Lägg till
// bilder...", as its window counts them: how many of the running batches are
// handed over, which could not be read, and when a batch is over.
class PictureBatches {
public:
    // A new batch of the pictures `ids` of the draft; returns its number.
    int Start(std::vector<int> ids);
    // A picture of a running batch was handed over; `problem` says why it could not
    // be read, empty when it was.
    void Took(const QString& problem);
    // Ends the batches none of whose pictures is being added in `draft`, nor would
    // be after "Ångra" in `history`, and returns their numbers.
    std::vector<int> EndOver(const GameDraft& draft, const DraftHistory& history);

    bool Running() const { return !batches_.empty(); }
    int Added() const { return added_; }
    int Adding() const { return adding_; }
    // The status line while batches run: "Lägger till bilder: 3 av 5".
    QString Progress() const;

    struct Outcome {
        QString status;  // "2 bilder lades till."
        QString failed;  // names the pictures that could not be read; empty when none
    };
    // Once no batch runs: what to tell of the batches; the counting starts again.
    Outcome Finish();

private:
    struct Batch {
        int number = 0;
        std::vector<int> ids;
    };
    std::vector<Batch> batches_;
    int next_ = 1;
    int added_ = 0;         // pictures of the running batches handed over so far
    int adding_ = 0;        // pictures of the running batches
    QStringList problems_;  // of the running batches
};
