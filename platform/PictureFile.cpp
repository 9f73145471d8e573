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

qint64 PictureFile::readData(char* data, qint64 maxSize) {
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
        return -1;
    }
    // Reads start where the decoder stands, however it moved about the file.
    if (file_.pos() != pos() && !file_.seek(pos())) {
        return -1;
    }
    return file_.read(data, maxSize);
}
