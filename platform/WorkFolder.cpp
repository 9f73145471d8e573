#include "platform/WorkFolder.h"

#include "platform/FileSystem.h"

#include <QRegularExpression>

#include <cerrno>
#include <utility>
#include <vector>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#endif

namespace {

QByteArray Joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

#ifndef Q_OS_WIN

// The names in the open folder `dir`, "." and ".." left out.
std::vector<QByteArray> Names(int dir) {
    std::vector<QByteArray> names;
    const int listing = ::dup(dir);
    DIR* entries = listing < 0 ? nullptr : ::fdopendir(listing);
    if (entries == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return names;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(entries);
    return names;
}

// Removes every entry of the open folder `dir` but `keep`, a folder with all it
// holds. A link is removed, never followed; a folder of another file system (a
// mount) is not entered. A folder of the user's that the user may not change is
// made changeable first. Returns whether everything went.
bool Empty(int dir, dev_t device, const char* keep) {
    bool whole = true;
    for (const QByteArray& name : Names(dir)) {
        if (keep != nullptr && name == keep) {
            continue;
        }
        struct stat info {};
        if (::fstatat(dir, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            whole = false;
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            whole = ::unlinkat(dir, name.constData(), 0) == 0 && whole;
            continue;
        }
        const int sub =
            ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0 || info.st_dev != device) {
            if (sub >= 0) {
                ::close(sub);
            }
            whole = false;
            continue;
        }
        if (info.st_uid == ::geteuid() && (info.st_mode & S_IRWXU) != S_IRWXU) {
            ::fchmod(sub, (info.st_mode & 07777) | S_IRWXU);
        }
        whole = Empty(sub, device, nullptr) && whole;
        ::close(sub);
        whole = ::unlinkat(dir, name.constData(), AT_REMOVEDIR) == 0 && whole;
    }
    return whole;
}

// Removes the contents of the open work folder `dir` and then its mark, which the
// caller holds locked until this is done. Returns whether both went.
bool EmptyMarked(int dir) {
    struct stat info {};
    return ::fstat(dir, &info) == 0 && Empty(dir, info.st_dev, WorkFolder::kMark) &&
           ::unlinkat(dir, WorkFolder::kMark, 0) == 0;
}

// Removes the work folder `name` of the open folder `parent` when a program that
// is gone left it. Returns whether it did.
bool RemoveLeftOver(int parent, const QByteArray& name) {
    struct stat info {};
    if (::fstatat(parent, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        return false;
    }
    const int dir =
        ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        return false;
    }
    struct stat opened {};
    bool removed = false;
    if (::fstat(dir, &opened) == 0 && opened.st_ino == info.st_ino &&
        opened.st_dev == info.st_dev) {
        const int mark = ::openat(dir, WorkFolder::kMark, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat marked {};
        if (mark < 0) {
            // Killed before it made its mark: only an empty folder goes.
            removed = errno == ENOENT && ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
        } else {
            // A mark that nobody holds: its program is gone.
            const bool left = ::fstat(mark, &marked) == 0 && S_ISREG(marked.st_mode) &&
                              marked.st_uid == ::geteuid() && ::flock(mark, LOCK_EX | LOCK_NB) == 0;
            const bool emptied = left && EmptyMarked(dir);
            ::close(mark);
            removed = emptied && ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
        }
    }
    ::close(dir);
    return removed;
}

#endif

}  // namespace

bool WorkFolder::IsWorkName(const QString& name) {
    static const QRegularExpression kName(QStringLiteral("^\\.pomilo-(spara-)?[A-Za-z0-9]{6}$"));
    return kName.match(name).hasMatch();
}

#ifndef Q_OS_WIN

std::unique_ptr<WorkFolder> WorkFolder::Make(const QByteArray& parent, const char* prefix) {
    // A clean-up of another program may take a folder in the moment between its
    // making and its mark's lock; then it is left to that one, and another is made.
    for (int attempt = 0; attempt < 8; ++attempt) {
        QByteArray path = Joined(parent, QByteArray(prefix) + "XXXXXX");
        if (::mkdtemp(path.data()) == nullptr) {
            return nullptr;
        }
        const int mark = ::open(Joined(path, kMark).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (mark < 0 && errno != ENOENT) {
            const int error = errno;
            ::rmdir(path.constData());
            errno = error;
            return nullptr;
        }
        struct stat info {};
        if (mark >= 0 && ::flock(mark, LOCK_EX | LOCK_NB) == 0 && ::fstat(mark, &info) == 0 &&
            info.st_nlink > 0) {
            return std::unique_ptr<WorkFolder>(new WorkFolder(path, mark));
        }
        if (mark >= 0) {
            ::close(mark);
        }
    }
    errno = EAGAIN;
    return nullptr;
}

int WorkFolder::CleanUp(const QByteArray& parent) {
    const int dir = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return 0;
    }
    int removed = 0;
    for (const QByteArray& name : Names(dir)) {
        if (IsWorkName(FileSystem::NameFromBytes(name)) && RemoveLeftOver(dir, name)) {
            ++removed;
        }
    }
    ::close(dir);
    return removed;
}

bool WorkFolder::Remove() {
    if (mark_ < 0) {
        return true;
    }
    const int dir = ::open(path_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool emptied = dir >= 0 && EmptyMarked(dir);
    if (dir >= 0) {
        ::close(dir);
    }
    if (!emptied) {
        return false;
    }
    ::close(std::exchange(mark_, -1));
    return ::rmdir(path_.constData()) == 0;
}

WorkFolder::~WorkFolder() {
    if (!Remove() && mark_ >= 0) {
        ::close(mark_);
    }
}

#else

// There the folder in use is not marked, and the clean-up leaves every folder.
std::unique_ptr<WorkFolder> WorkFolder::Make(const QByteArray& parent, const char* prefix) {
    QTemporaryDir dir(QFile::decodeName(Joined(parent, QByteArray(prefix) + "XXXXXX")));
    if (!dir.isValid()) {
        errno = EACCES;
        return nullptr;
    }
    dir.setAutoRemove(false);
    return std::unique_ptr<WorkFolder>(new WorkFolder(QFile::encodeName(dir.path()), 0));
}

int WorkFolder::CleanUp(const QByteArray&) {
    return 0;
}

bool WorkFolder::Remove() {
    if (mark_ >= 0 && QDir(QFile::decodeName(path_)).removeRecursively()) {
        mark_ = -1;
    }
    return mark_ < 0;
}

WorkFolder::~WorkFolder() {
    Remove();
}

#endif
