#pragma once

#include "maker/SoundDecoder.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class BackgroundJob;

// A sound file turned into a picture's sound on a thread of the maker's own sound
// pool: decoded (refused when longer than SoundDecoder::kLongestSeconds), trimmed and
// normalised by SoundShaper. Its progress and its result reach the thread that
// started it by queued calls, so that thread never waits for it. Once stopped (or
// gone) it tells nothing more, and the decoding ends soon after.
class SoundImport : public QObject {
    Q_OBJECT

public:
    // Starts reading `path` with `decoder`, which may decode on any thread.
    SoundImport(std::shared_ptr<SoundDecoder> decoder, const QString& path,
                QObject* parent = nullptr);
    ~SoundImport() override;

    const QString& Path() const { return path_; }
    void Stop();

    // The pool the reading of sounds runs on. A job may hold a sound of the
    // longest length decoded; two threads, for a stopped reading may still be
    // winding down when the next starts.
    static class QThreadPool& Pool();

signals:
    // How much of the file is read, from 0 to 1; only for files that tell their length.
    void Progressed(double part);
    // The sound of the picture, or why there is none.
    void Done(const QByteArray& wav, const QString& problem);

private:
    QString path_;
    QPointer<BackgroundJob> job_;
};
