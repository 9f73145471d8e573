#pragma once

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <atomic>

// A picture file as a decoder reads it: opened only when it is a regular file, and
// read from the disk in the pieces the decoder asks for, so that no more of it is
// held in memory than the decoder needs. It can be stopped from any thread: from
// then on it gives no more data, so a decoder reading it comes to an end soon. Its
// size is the size it had when it was opened.
class PictureFile : public QIODevice {
public:
    // `stop`, when given, stops the file once it is set.
    explicit PictureFile(const std::atomic<bool>* stop = nullptr);

    // Opens `fileName` (relative names against the current folder, looked up
    // without regard to case). Returns an empty text when the file is open,
    // otherwise the system's reason for the failure.
    QString Open(const QString& fileName);
    // The file's size and time as it was opened.
    const FileStamp& Stamp() const { return stamp_; }

    ~PictureFile() override;

    bool isSequential() const override { return false; }
    qint64 size() const override { return stamp_.size; }
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Reads `count` bytes from the file at `at`, fewer at its end; -1 on a failure.
    qint64 ReadAt(char* data, qint64 count, qint64 at);
    // Reads from `at` what the piece of the file around it holds, up to `maxSize`.
    qint64 ReadPiece(char* data, qint64 maxSize, qint64 at);

    // The program's own pictures are read as resources; files from the disk through
    // their descriptor where there is one, which costs no calls beyond the reads.
    QFile file_;
    int fd_ = -1;
    // The piece of the file read last, from the offset `pieceStart_`.
    QByteArray piece_;
    qint64 pieceStart_ = 0;
    const std::atomic<bool>* stop_;
    FileStamp stamp_;
};
