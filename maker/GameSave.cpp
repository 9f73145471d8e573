#include "maker/GameSave.h"

#include "maker/GameName.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes all of `bytes` to the new file `path`, flushed to the disk.
void WriteNew(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw errno;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : ENOSPC;
            ::close(fd);
            throw error;
        }
        done += wrote;
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        throw error;
    }
    if (::close(fd) != 0) {
        throw errno;
    }
}

// Reads the whole regular file `from` and writes it to the new file `to`.
void CopyFile(const QByteArray& from, const QByteArray& to) {
    QFile in(QFile::decodeName(from));
    if (!in.open(QIODevice::ReadOnly)) {
        throw ENOENT;
    }
    WriteNew(to, in.readAll());
}

// Puts the entry `from` (a file, link or folder) at the new path `to`: files as
// hard links, or copies where links cannot be made, folders entry by entry.
void Carry(const QByteArray& from, const QByteArray& to) {
    struct stat info {};
    if (::lstat(from.constData(), &info) != 0) {
        throw errno;
    }
    if (S_ISDIR(info.st_mode)) {
        if (::mkdir(to.constData(), info.st_mode & 07777) != 0) {
            throw errno;
        }
        DIR* dir = ::opendir(from.constData());
        if (dir == nullptr) {
            throw errno;
        }
        int error = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..") {
                continue;
            }
            try {
                Carry(from + '/' + name, to + '/' + name);
            } catch (int e) {
                error = e;
                break;
            }
        }
        ::closedir(dir);
        if (error != 0) {
            throw error;
        }
    } else if (S_ISLNK(info.st_mode)) {
        QByteArray target(info.st_size + 1, '\0');
        const ssize_t got = ::readlink(from.constData(), target.data(), target.size());
        if (got < 0) {
            throw errno;
        }
        target.truncate(got);
        if (::symlink(target.constData(), to.constData()) != 0) {
            throw errno;
        }
    } else if (::link(from.constData(), to.constData()) != 0) {
        if (!S_ISREG(info.st_mode)) {
            throw errno;
        }
        CopyFile(from, to);
    }
}

}  // namespace

void GameSave::Save(const QString& library, const QString& oldName, const QString& name,
                    const std::vector<File>& files, const QStringList& keep) {
    if (const QString problem = GameName::Problem(name); !problem.isEmpty()) {
        throw Failure(problem);
    }
    const QByteArray root = FileSystem::NativePath(library);
    const QByteArray target = root + '/' + QFile::encodeName(name);
    const QByteArray old = oldName.isEmpty()
                               ? QByteArray()
                               : FileSystem::NativePath(library + QLatin1Char('/') + oldName);
    const bool replacing = !old.isEmpty() && old == target;
    struct stat info {};
    if (!replacing && ::lstat(target.constData(), &info) == 0) {
        throw Failure(
            QStringLiteral("Det finns redan något som heter \"%1\" i %2. Välj ett annat namn.")
                .arg(name, library));
    }

    QByteArray temporary = root + "/.pomilo-spara-XXXXXX";
    if (::mkdtemp(temporary.data()) == nullptr) {
        throw Failure(
            QStringLiteral("Spelet kunde inte sparas: det gick inte att skapa en mapp i %1 (%2).")
                .arg(library, Reason(errno)));
    }
    ::chmod(temporary.constData(), 0755);
    QString step;
    try {
        for (const File& file : files) {
            step = file.name;
            const QByteArray path = temporary + '/' + QFile::encodeName(file.name);
            if (file.source.isEmpty()) {
                WriteNew(path, file.bytes);
            } else {
                Carry(FileSystem::NativePath(file.source), path);
            }
        }
        for (const QString& entry : keep) {
            step = entry;
            Carry(FileSystem::NativePath(library + QLatin1Char('/') + oldName + QLatin1Char('/') +
                                         entry),
                  temporary + '/' + QFile::encodeName(entry));
        }
        step.clear();
        const unsigned flags = replacing ? RENAME_EXCHANGE : RENAME_NOREPLACE;
        if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), flags) !=
            0) {
            throw errno;
        }
    } catch (int error) {
        QDir(QFile::decodeName(temporary)).removeRecursively();
        if (step.isEmpty() && error == EEXIST) {
            throw Failure(
                QStringLiteral(
                    "Spelet kunde inte sparas: något annat fick namnet \"%1\" under tiden.")
                    .arg(name));
        }
        if (step.isEmpty()) {
            throw Failure(QStringLiteral("Spelet kunde inte sparas: det gick inte att byta in den "
                                         "nya mappen \"%1\" (%2).")
                              .arg(name, Reason(error)));
        }
        throw Failure(
            QStringLiteral("Spelet kunde inte sparas: det gick inte att skriva \"%1\" (%2).")
                .arg(step, Reason(error)));
    }
    // The game is in place; what remains is the old folder, now under the
    // temporary name, or under its own when the game got a new name.
    if (!old.isEmpty()) {
        QDir(QFile::decodeName(replacing ? temporary : old)).removeRecursively();
    }
}
