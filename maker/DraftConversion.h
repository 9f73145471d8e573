#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class GameDraft;
class PictureConverter;

// Converts what the save of a game turns into game files: the pictures and sounds
// of the game's folder in formats the player passes by (a PNG, an MP3). Pictures
// go through the PictureConverter and sounds are decoded on a thread of the sound
// pool; their results come back by queued calls, so the window's thread only takes
// them. It reports its progress and its end by signals.
class DraftConversion : public QObject {
    Q_OBJECT

public:
    // Starts converting what `draft` waits to have converted.
    explicit DraftConversion(const GameDraft& draft, QObject* parent = nullptr);
    ~DraftConversion() override;

    int Total() const { return total_; }
    // Hands what was converted to `draft` (a picture removed meanwhile takes
    // nothing). Returns why the rest could not be converted, a line a file.
    QStringList Apply(GameDraft& draft) const;

signals:
    void Progress(int done, int total);
    void Finished();

private:
    struct Converted {
        int id = 0;
        QByteArray bytes;
    };
    struct Sounds {
        std::vector<Converted> wavs;
        QStringList problems;
    };

    void Step(int count);

    std::unique_ptr<PictureConverter> converter_;
    std::vector<Converted> jpegs_;
    std::vector<Converted> wavs_;
    QStringList problems_;
    int total_ = 0;
    int done_ = 0;
};
