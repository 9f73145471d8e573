#pragma once

#include "platform/SoundPlayback.h"

#include <QObject>
#include <QString>
#include <memory>

// Plays WAV files, one at a time, on the media thread (see MediaThread): a request
// returns at once and ends the sound that is playing.
//
// A file is played only when it is a regular file whose header passes WavHeader.
// Plain 16-bit PCM goes straight to a sound output, read from the file as it plays
// so that any length costs the same memory, with the first samples handed over
// while the request is served. A file in another encoding goes to a media player,
// whose decoder may still refuse it. A missing file, one that is no regular file
// (a pipe or a device), a damaged one and one the decoder refuses all play the
// program's alert sound instead. Without a sound server nothing is heard and
// nothing breaks.
class SoundPlayer : public QObject, public SoundPlayback {
    Q_OBJECT

public:
    // How a sound reaches the sound output.
    enum class Way {
        Direct,   // its samples, as the file holds them
        Decoded,  // through a media player's decoder
    };
    Q_ENUM(Way)

    // The alert sound, one of the program's own resources.
    static const QString kAlertSound;

    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    void Play(const QString& fileName) override;

signals:
    // A sound began to play: the full path of the file asked for, or kAlertSound.
    void Started(const QString& file, SoundPlayer::Way way);
    // The sound that began has ended: played out, or cut off by the next request.
    void Stopped(const QString& file);

private:
    struct Output;
    std::shared_ptr<Output> output_;
};
