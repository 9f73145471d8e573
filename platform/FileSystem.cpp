#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Matches a name against a wildcard pattern ("*" any run, "?" one character)
// without regard to case. "*.*" matches every name, as on the systems whose
// patterns the program writes.
bool WildcardMatch(const QString& pattern, const QString& name) {
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
        return true;
    }
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') ||
                                   pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
        ++p;
    }
    return p == pattern.size();
}

bool IsSeparator(QChar c) {
    return c == QLatin1Char('/') || c == FileSystem::Separator();
}

// Splits "folder<sep>pattern" into its folder and its file pattern. A pattern
// without a folder lists the current folder; an empty folder before the
// separator is the root.
void SplitPattern(const QString& pattern, QString& folder, QString& filePattern) {
    qsizetype cut = pattern.size() - 1;
    while (cut >= 0 && !IsSeparator(pattern[cut])) {
        --cut;
    }
    if (cut < 0) {
        folder = QStringLiteral(".");
        filePattern = pattern;
        return;
    }
    filePattern = pattern.mid(cut + 1);
    folder = pattern.left(cut + 1);
    while (folder.size() > 1 && IsSeparator(folder.back()) && !FileSystem::IsRootPath(folder)) {
        folder.chop(1);
    }
}

#ifndef Q_OS_WIN
int RegularFileAttr(int dirFd, const char* name) {
    return faccessat(dirFd, name, W_OK, AT_EACCESS) == 0 ? faArchive : faArchive | faReadOnly;
}

// The bits of what a name stands for, after following a link: a folder, a
// regular file, or a socket, device or pipe.
int AttrOfMode(int dirFd, const char* name, mode_t mode) {
    if (S_ISDIR(mode)) {
        return faDirectory;
    }
    if (S_ISREG(mode)) {
        return RegularFileAttr(dirFd, name);
    }
    return faSysFile;
}

// The bits of a folder entry, taking the kind from the entry itself where the
// file system gives it, so that a plain folder or file costs no extra call.
int AttrOfEntry(int dirFd, const char* name, unsigned char type) {
    struct stat info;
    if (type == DT_UNKNOWN) {
        if (fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return faArchive;
        }
        if (!S_ISLNK(info.st_mode)) {
            return AttrOfMode(dirFd, name, info.st_mode);
        }
        type = DT_LNK;
    }
    switch (type) {
        case DT_DIR:
            return faDirectory;
        case DT_REG:
            return RegularFileAttr(dirFd, name);
        case DT_LNK:
            // A link that leads nowhere still lists as a plain entry.
            if (fstatat(dirFd, name, &info, 0) != 0) {
                return faArchive | faSymLink;
            }
            return AttrOfMode(dirFd, name, info.st_mode) | faSymLink;
        default:
            return faSysFile;
    }
}

// True for the root, the one folder that is its own parent. Like a drive root it
// lists neither "." nor "..", so browsing cannot go above it.
bool IsOwnParent(int dirFd) {
    struct stat self;
    struct stat parent;
    return fstat(dirFd, &self) == 0 && fstatat(dirFd, "..", &parent, 0) == 0 &&
           self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}
#endif

}  // namespace

QChar FileSystem::Separator() {
    return QDir::separator();
}

bool FileSystem::IsRootPath(const QString& path) {
#ifdef Q_OS_WIN
    return path.size() == 3 && path[1] == QLatin1Char(':') && IsSeparator(path[2]);
#else
    return path == QLatin1String("/");
#endif
}

std::vector<SearchRec> FileSystem::FindAll(const QString& pattern, int attr) {
    QString folder;
    QString filePattern;
    SplitPattern(pattern, folder, filePattern);
    const int excluded = (faHidden | faSysFile | faVolumeId | faDirectory) & ~attr;
    std::vector<SearchRec> entries;
#ifdef Q_OS_WIN
    QDir dir(ResolvePath(folder));
    const QFileInfoList infos =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& info : infos) {
        int entryAttr = info.isDir() ? faDirectory : faArchive;
        if (info.isHidden()) {
            entryAttr |= faHidden;
        }
        if (info.isSymLink()) {
            entryAttr |= faSymLink;
        }
        if (!info.isDir() && !info.isWritable()) {
            entryAttr |= faReadOnly;
        }
        const QString name = info.fileName();
        if ((entryAttr & excluded) == 0 && WildcardMatch(filePattern, name)) {
            entries.push_back({name, entryAttr});
        }
    }
#else
    DIR* dir = opendir(QFile::encodeName(ResolvePath(folder)).constData());
    if (dir == nullptr) {
        return entries;
    }
    const int dirFd = dirfd(dir);
    const bool root = IsOwnParent(dirFd);
    while (const dirent* entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        const bool dotEntry = name == QLatin1String(".") || name == QLatin1String("..");
        if ((dotEntry && root) || !WildcardMatch(filePattern, name)) {
            continue;
        }
        int entryAttr = AttrOfEntry(dirFd, entry->d_name, entry->d_type);
        if (!dotEntry && name.startsWith(QLatin1Char('.'))) {
            entryAttr |= faHidden;
        }
        if ((entryAttr & excluded) == 0) {
            entries.push_back({name, entryAttr});
        }
    }
    closedir(dir);
#endif
    return entries;
}

QString FileSystem::ResolvePath(const QString& fileName) {
    if (fileName.isEmpty() || QFile::exists(fileName)) {
        return fileName;
    }
    // Walk the path from its start, and where a component is missing take the
    // entry of its folder whose name matches it without regard to case.
    QString resolved;
    qsizetype start = 0;
    if (IsSeparator(fileName[0])) {
        resolved = Separator();
        start = 1;
    }
#ifdef Q_OS_WIN
    else if (fileName.size() >= 2 && fileName[1] == QLatin1Char(':')) {
        resolved = fileName.left(2) + Separator();
        start = 2;
    }
#endif
    const QStringList parts =
        QDir::fromNativeSeparators(fileName.mid(start)).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString folder = resolved.isEmpty() ? QStringLiteral(".") : resolved;
        QString exact = resolved.isEmpty() || IsSeparator(resolved.back())
                            ? resolved + part
                            : resolved + Separator() + part;
        if (!QFile::exists(exact) && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
            auto match = std::find_if(names.begin(), names.end(), [&part](const QString& name) {
                return name.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (match == names.end()) {
                return fileName;
            }
            exact = exact.left(exact.size() - part.size()) + *match;
        }
        resolved = exact;
    }
    return resolved;
}

bool FileSystem::IsFile(const QString& path) {
    return QFileInfo(path).isFile();
}

bool FileSystem::FileExists(const QString& fileName) {
    return !fileName.isEmpty() && IsFile(ResolvePath(fileName));
}

QString FileSystem::GetCurrentDir() {
    return QDir::toNativeSeparators(QDir::currentPath());
}

bool FileSystem::SetCurrentDir(const QString& path) {
    return !path.isEmpty() && QDir::setCurrent(ResolvePath(path));
}

QString FileSystem::ProgramDir() {
    QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (dir.isEmpty() || !IsSeparator(dir.back())) {
        dir += Separator();
    }
    return dir;
}
