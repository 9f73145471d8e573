#include "platform/PictureFile.h"

PictureFile::PictureFile(const std::atomic<bool>* stop) : stop_(stop) {}

PictureFile::~PictureFile() {
    close();
}

QString PictureFile::Open(const QString& fileName) {
#ifndef Q_OS_WIN
    if (!fileName.startsWith(QLatin1String(":/"))) {
        if (QString reason = FileSystem::OpenRegular(fileName, fd_, stamp_); !reason.isEmpty()) {
            return reason;
        }
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        return QString();
    }
#endif
    if (QString reason = FileSystem::OpenRegular(fileName, file_); !reason.isEmpty()) {
        return reason;
    }
    stamp_ = FileSystem::StampOf(file_);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return QString();
}

void PictureFile::close() {
    QIODevice::close();
    file_.close();
#ifndef Q_OS_WIN
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
#endif
}

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Decoders ask for a few kilobytes at a time; the disk is read in larger pieces.
constexpr qint64 kPiece = 256 * 1024;

}  // namespace

qint64 PictureFile::readData(char* data, qint64 maxSize) {
    // Qt asks an unbuffered device once for each read, and a decoder may take a
    // short read for the end of the file (the bitmap decoder does): the whole
    // request is served, from as many pieces as it spans.
    qint64 done = 0;
    while (done < maxSize) {
        // Reads start where the decoder stands, however it moved about the file.
        const qint64 count = ReadPiece(data + done, maxSize - done, pos() + done);
        if (count <= 0) {
            return done > 0 ? done : count;
        }
        done += count;
    }
    return done;
}

qint64 PictureFile::ReadAt(char* data, qint64 count, qint64 at) {
#ifndef Q_OS_WIN
    if (fd_ >= 0) {
        qint64 done = 0;
        while (done < count) {
            const ssize_t read =
                pread(fd_, data + done, static_cast<size_t>(count - done), at + done);
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read <= 0) {
                return done > 0 ? done : read;
            }
            done += read;
        }
        return done;
    }
#endif
    return file_.seek(at) ? file_.read(data, count) : -1;
}

qint64 PictureFile::ReadPiece(char* data, qint64 maxSize, qint64 at) {
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
        return -1;
    }
    if (at < pieceStart_ || at >= pieceStart_ + piece_.size()) {
        // No further than the end the file had when it was opened: a small file is
        // read whole in one piece, and its end costs no call.
        const qint64 wanted = std::min(kPiece, stamp_.size - at);
        if (wanted <= 0) {
            return at == stamp_.size ? 0 : -1;
        }
        piece_.resize(wanted);
        const qint64 read = ReadAt(piece_.data(), wanted, at);
        if (read <= 0) {
            piece_.clear();
            return read;
        }
        piece_.resize(read);
        pieceStart_ = at;
    }
    const qint64 count = std::min(maxSize, pieceStart_ + piece_.size() - at);
    std::memcpy(data, piece_.constData() + (at - pieceStart_), static_cast<size_t>(count));
    return count;
}
