#include "library/FolderReader.h"

#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>

#include <iterator>
#include <vector>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// How far the reading may run ahead of the walk.
constexpr std::size_t kMaxAhead = 1 << 16;
// Steps are handed over in batches, and before the disk is read again once the
// walk has waited this long, so a slow folder never holds back what came before.
constexpr std::size_t kBatch = 256;
constexpr std::chrono::milliseconds kMostHeld(5);

// One entry of a folder's listing: whether it is a plain folder, and then its name
// as it is on the disk.
struct Entry {
    bool plainFolder;
    QByteArray name;
};

// Whether the folder could be made the current folder. Only the test is made: the
// walk goes by full paths.
bool CanEnter(const QByteArray& folder) {
#ifdef Q_OS_WIN
    return QFileInfo(QFile::decodeName(folder)).isDir();
#else
    return access(folder.constData(), X_OK) == 0;
#endif
}

// Every entry of the folder, "." and ".." included, in the file system's order;
// none when it cannot be listed. The kind is taken from the folder entry itself,
// so the files and folders of a large library cost no call each.
std::vector<Entry> ListEntries(const QByteArray& folder) {
    std::vector<Entry> entries;
#ifdef Q_OS_WIN
    const QString all = QFile::decodeName(folder) + FileSystem::Separator() + QStringLiteral("*.*");
    for (const SearchRec& entry : FileSystem::FindAll(all, faAnyFile)) {
        const bool plainFolder = entry.Attr == faDirectory && entry.Name != QLatin1String(".") &&
                                 entry.Name != QLatin1String("..");
        entries.push_back({plainFolder, QFile::encodeName(entry.Name)});
    }
#else
    DIR* dir = opendir(folder.constData());
    if (dir == nullptr) {
        return entries;
    }
    while (const dirent* entry = readdir(dir)) {
        // A name starting with "." is hidden, or is "." or "..".
        bool plainFolder = entry->d_name[0] != '.' && entry->d_type == DT_DIR;
        if (entry->d_name[0] != '.' && entry->d_type == DT_UNKNOWN) {
            struct stat info;
            plainFolder = fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISDIR(info.st_mode);
        }
        entries.push_back({plainFolder, plainFolder ? QByteArray(entry->d_name) : QByteArray()});
    }
    closedir(dir);
#endif
    return entries;
}

}  // namespace

FolderReader::FolderReader(const QString& root)
    : thread_([this, root, native = FileSystem::NativePath(root)](const std::stop_token& stop) {
          Read(native, root, stop);
          Push({Step::End, QString()}, stop);
          HandOver(stop);
      }) {}

void FolderReader::Read(const QByteArray& folder, const QString& path,
                        const std::stop_token& stop) {
    if (!CanEnter(folder)) {
        Push({Step::CannotEnter, QString()}, stop);
        return;
    }
    const bool root = FileSystem::IsRootPath(path);
    const QByteArray nativePrefix = root ? folder : folder + '/';
    const QString prefix = root ? path : path + FileSystem::Separator();
    if (std::chrono::steady_clock::now() - lastHandOver_ >= kMostHeld) {
        HandOver(stop);
    }
    for (const Entry& entry : ListEntries(folder)) {
        if (stop.stop_requested()) {
            return;
        }
        if (entry.plainFolder) {
            const QString child = prefix + FileSystem::NameFromBytes(entry.name);
            Push({Step::Folder, child}, stop);
            Read(nativePrefix + entry.name, child, stop);
        }
        Push({Step::EntryDone, QString()}, stop);
    }
}

void FolderReader::Push(Step step, const std::stop_token& stop) {
    batch_.push_back(std::move(step));
    if (batch_.size() >= kBatch) {
        HandOver(stop);
    }
}

void FolderReader::HandOver(const std::stop_token& stop) {
    if (batch_.empty()) {
        return;
    }
    lastHandOver_ = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    if (space_.wait(lock, stop, [this] { return steps_.size() < kMaxAhead; })) {
        std::move(batch_.begin(), batch_.end(), std::back_inserter(steps_));
        batch_.clear();
        ready_.notify_one();
    }
}

std::deque<FolderReader::Step> FolderReader::Take(std::chrono::milliseconds most) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, most, [this] { return !steps_.empty(); });
    std::deque<Step> taken;
    taken.swap(steps_);
    space_.notify_one();
    return taken;
}
