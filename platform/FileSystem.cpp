#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F; the five bytes it leaves undefined read
// as the control characters of the same code. Every other byte is its own code.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// The Windows-1252 bytes of a text; nothing when a character has no byte there.
std::optional<QByteArray> ToWindows1252(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes[i] = static_cast<char>(code);
            continue;
        }
        const char16_t* found =
            std::find(std::begin(kWindows1252High), std::end(kWindows1252High), code);
        if (found == std::end(kWindows1252High)) {
            return std::nullopt;
        }
        bytes[i] = static_cast<char>(0x80 + (found - std::begin(kWindows1252High)));
    }
    return bytes;
}

// The text of valid UTF-8; nothing for bytes that are not.
std::optional<QString> FromUtf8(QByteArrayView bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; })) {
        return QString::fromLatin1(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    return text;
}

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
// regular file (read-only when `readOnly` asks and the user cannot write it), or a
// socket, device or pipe.
int AttrOfMode(int dirFd, const char* name, mode_t mode, bool readOnly) {
    if (S_ISDIR(mode)) {
        return faDirectory;
    }
    if (S_ISREG(mode)) {
        return readOnly ? RegularFileAttr(dirFd, name) : faArchive;
    }
    return faSysFile;
}

// The bits of a folder entry, taking the kind from the entry itself where the
// file system gives it, so that a plain folder or file costs no extra call.
int AttrOfEntry(int dirFd, const char* name, unsigned char type, bool readOnly) {
    struct stat info;
    if (type == DT_UNKNOWN) {
        if (fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return faArchive;
        }
        if (!S_ISLNK(info.st_mode)) {
            return AttrOfMode(dirFd, name, info.st_mode, readOnly);
        }
        type = DT_LNK;
    }
    switch (type) {
        case DT_DIR:
            return faDirectory;
        case DT_REG:
            return readOnly ? RegularFileAttr(dirFd, name) : faArchive;
        case DT_LNK:
            // A link that leads nowhere still lists as a plain entry.
            if (fstatat(dirFd, name, &info, 0) != 0) {
                return faArchive | faSymLink;
            }
            return AttrOfMode(dirFd, name, info.st_mode, readOnly) | faSymLink;
        default:
            return faSysFile;
    }
}

// The bytes of the entry of `folder` (the current folder when empty) whose name
// reads as `part`: its Windows-1252 bytes when such an entry exists, otherwise the
// first entry whose name matches it without regard to case.
std::optional<QByteArray> FindEntry(const QByteArray& folder, const QString& part) {
    const QByteArray prefix = folder.isEmpty()       ? QByteArray()
                              : folder.endsWith('/') ? folder
                                                     : folder + '/';
    struct stat info;
    if (const std::optional<QByteArray> bytes = ToWindows1252(part);
        bytes && lstat((prefix + *bytes).constData(), &info) == 0) {
        return bytes;
    }
    DIR* dir = opendir(folder.isEmpty() ? "." : folder.constData());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::optional<QByteArray> match;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0 &&
            FileSystem::NameFromBytes(entry->d_name).compare(part, Qt::CaseInsensitive) == 0) {
            match = QByteArray(entry->d_name);
            break;
        }
    }
    closedir(dir);
    return match;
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

QString FileSystem::NameFromBytes(QByteArrayView bytes) {
    if (std::optional<QString> text = FromUtf8(bytes)) {
        return *text;
    }
    // Each component of a path reads on its own: a folder made on this system may
    // hold one copied from elsewhere.
    QString text;
    qsizetype start = 0;
    for (;;) {
        const qsizetype slash = bytes.indexOf('/', start);
        const QByteArrayView part = bytes.sliced(start, (slash < 0 ? bytes.size() : slash) - start);
        std::optional<QString> utf8 = FromUtf8(part);
        text += utf8 ? *utf8 : FromWindows1252(part);
        if (slash < 0) {
            return text;
        }
        text += QLatin1Char('/');
        start = slash + 1;
    }
}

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

std::vector<SearchRec> FileSystem::FindAll(const QString& pattern, int attr, bool readOnly) {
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
        if (readOnly && !info.isDir() && !info.isWritable()) {
            entryAttr |= faReadOnly;
        }
        const QString name = info.fileName();
        if ((entryAttr & excluded) == 0 && WildcardMatch(filePattern, name)) {
            entries.push_back({name, entryAttr});
        }
    }
#else
    DIR* dir = opendir(NativePath(folder).constData());
    if (dir == nullptr) {
        return entries;
    }
    const int dirFd = dirfd(dir);
    const bool root = IsOwnParent(dirFd);
    while (const dirent* entry = readdir(dir)) {
        const QString name = NameFromBytes(entry->d_name);
        const bool dotEntry = name == QLatin1String(".") || name == QLatin1String("..");
        if ((dotEntry && root) || !WildcardMatch(filePattern, name)) {
            continue;
        }
        int entryAttr = AttrOfEntry(dirFd, entry->d_name, entry->d_type, readOnly);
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

QByteArray FileSystem::Resolve(const QString& fileName, bool& complete) {
    complete = true;
#ifdef Q_OS_WIN
    // Names on this system are text: the one lookup left is the one by case.
    QString resolved;
    qsizetype start = 0;
    if (IsSeparator(fileName.isEmpty() ? QChar() : fileName[0])) {
        resolved = Separator();
        start = 1;
    } else if (fileName.size() >= 2 && fileName[1] == QLatin1Char(':')) {
        resolved = fileName.left(2) + Separator();
        start = 2;
    }
    if (fileName.isEmpty() || QFile::exists(fileName)) {
        return QFile::encodeName(fileName);
    }
    const QStringList parts =
        QDir::fromNativeSeparators(fileName.mid(start)).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString exact = resolved.isEmpty() || IsSeparator(resolved.back())
                            ? resolved + part
                            : resolved + Separator() + part;
        if (complete && !QFile::exists(exact) && part != QLatin1String(".") &&
            part != QLatin1String("..")) {
            const QStringList names = QDir(resolved.isEmpty() ? QStringLiteral(".") : resolved)
                                          .entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
            auto match = std::find_if(names.begin(), names.end(), [&part](const QString& name) {
                return name.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (match == names.end()) {
                complete = false;
            } else {
                exact = exact.left(exact.size() - part.size()) + *match;
            }
        }
        resolved = exact;
    }
    return QFile::encodeName(resolved);
#else
    const QByteArray utf8 = fileName.toUtf8();
    struct stat info;
    if (fileName.isEmpty() || lstat(utf8.constData(), &info) == 0) {
        return utf8;
    }
    // Walk the path from its start; where a component is missing, take the entry
    // of its folder whose name reads as it.
    QByteArray resolved = fileName.startsWith(QLatin1Char('/')) ? QByteArray("/") : QByteArray();
    auto join = [&resolved](const QByteArray& name) {
        return resolved.isEmpty() || resolved.endsWith('/') ? resolved + name
                                                            : resolved + '/' + name;
    };
    for (const QString& part : fileName.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QByteArray next = join(part.toUtf8());
        if (complete && part != QLatin1String(".") && part != QLatin1String("..") &&
            lstat(next.constData(), &info) != 0) {
            const std::optional<QByteArray> match = FindEntry(resolved, part);
            if (match) {
                next = join(*match);
            } else {
                complete = false;
            }
        }
        resolved = next;
    }
    return resolved;
#endif
}

QString FileSystem::ResolvePath(const QString& fileName) {
    bool complete = false;
    const QByteArray native = Resolve(fileName, complete);
    return complete ? NameFromBytes(native) : fileName;
}

QByteArray FileSystem::NativePath(const QString& fileName) {
    bool complete = false;
    return Resolve(fileName, complete);
}

QString FileSystem::AbsolutePath(const QString& fileName) {
    if (fileName.isEmpty() || !QDir::isRelativePath(fileName)) {
        return fileName;
    }
    const QString current = GetCurrentDir();
    return IsRootPath(current) ? current + fileName : current + Separator() + fileName;
}

bool FileSystem::IsFile(const QString& path) {
#ifdef Q_OS_WIN
    return QFileInfo(path).isFile();
#else
    struct stat info;
    return !path.isEmpty() && stat(NativePath(path).constData(), &info) == 0 &&
           S_ISREG(info.st_mode);
#endif
}

namespace {

FileStamp StampFrom(const QFileInfo& info) {
    return {info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000};
}

#ifndef Q_OS_WIN
FileStamp StampFrom(const struct stat& info) {
    return {static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
#endif

}  // namespace

std::optional<FileStamp> FileSystem::StampOf(const QString& fileName) {
#ifdef Q_OS_WIN
    const QFileInfo info(ResolvePath(fileName));
    if (fileName.isEmpty() || !info.isFile()) {
        return std::nullopt;
    }
    return StampFrom(info);
#else
    struct stat info;
    if (fileName.isEmpty() || stat(NativePath(fileName).constData(), &info) != 0 ||
        !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return StampFrom(info);
#endif
}

FileStamp FileSystem::StampOf(const QFile& file) {
#ifndef Q_OS_WIN
    struct stat info;
    if (file.handle() >= 0 && fstat(file.handle(), &info) == 0) {
        return StampFrom(info);
    }
#endif
    return StampFrom(QFileInfo(file));
}

QString FileSystem::OpenRegular(const QString& fileName, QFile& file) {
    const QString notRegular = QStringLiteral("Not a regular file");
    if (fileName.startsWith(QLatin1String(":/"))) {
        // The program's own pictures and sounds, built into it.
        file.setFileName(fileName);
        return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
    }
#ifdef Q_OS_WIN
    const QString path = ResolvePath(fileName);
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile()) {
        return notRegular;
    }
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
#else
    int fd = -1;
    FileStamp stamp;
    if (QString reason = OpenRegular(fileName, fd, stamp); !reason.isEmpty()) {
        return reason;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return file.errorString();
    }
    return QString();
#endif
}

#ifndef Q_OS_WIN
QString FileSystem::OpenRegular(const QString& fileName, int& fd, FileStamp& stamp) {
    const QString notRegular = QStringLiteral("Not a regular file");
    const QByteArray native = NativePath(fileName);
    struct stat info;
    if (stat(native.constData(), &info) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    }
    if (!S_ISREG(info.st_mode)) {
        return notRegular;
    }
    // Not blocking, in case the name was made a pipe since it was asked after; a
    // regular file reads the same either way.
    fd = open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        fd = -1;
        return notRegular;
    }
    stamp = StampFrom(info);
    return QString();
}
#endif

bool FileSystem::FileExists(const QString& fileName) {
    return !fileName.isEmpty() && IsFile(ResolvePath(fileName));
}

QString FileSystem::GetCurrentDir() {
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(QDir::currentPath());
#else
    char* current = getcwd(nullptr, 0);
    if (current == nullptr) {
        return QString();
    }
    const QString path = NameFromBytes(current);
    std::free(current);
    return path;
#endif
}

bool FileSystem::SetCurrentDir(const QString& path) {
#ifdef Q_OS_WIN
    return !path.isEmpty() && QDir::setCurrent(ResolvePath(path));
#else
    return !path.isEmpty() && chdir(NativePath(path).constData()) == 0;
#endif
}

QString FileSystem::ProgramFileDir() {
    QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (dir.isEmpty() || !IsSeparator(dir.back())) {
        dir += Separator();
    }
    return dir;
}
