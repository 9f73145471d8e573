#include "platform/PictureFile.h"

PictureFile::PictureFile(const std::atomic<bool>* stop) : stop_(stop) {}

QString PictureFile::Open(const QString& fileName) {
    if (QString reason = FileSystem::OpenRegular(fileName, file_); !reason.isEmpty()) {
        return reason;
    }
    stamp_ = FileSystem::StampOf(file_);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return QString();
}

#include <algorithm>
#include <cstring>

namespace {

// Decoders ask for a few kilobytes at a time; the disk is read in larger pieces.
constexpr qint64 kPiece = 256 * 1024;

}  // namespace

qint64 PictureFile::readData(char* data, qint64 maxSize) {
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
        return -1;
    }
    // Reads start where the decoder stands, however it moved about the file.
    const qint64 at = pos();
    if (at < pieceStart_ || at >= pieceStart_ + piece_.size()) {
        if (!file_.seek(at)) {
            return -1;
        }
        piece_.resize(kPiece);
        const qint64 read = file_.read(piece_.data(), kPiece);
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
