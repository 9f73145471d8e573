#include "maker/GameSave.h"

#include "library/GameFiles.h"
#include "maker/GameName.h"
#include "platform/FileSystem.h"
#include "platform/WorkFolder.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

using Kind = GameFiles::Kind;

// The sub-folders of the work folder: the game being built (the old one after
// trading places with it), and the old folder of a game saved under a new name.
constexpr const char* kBuilt = "spel";
constexpr const char* kOld = "gammalt";

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray Joined(const QByteArray& folder, const QByteArray& name) {
    return folder + '/' + name;
}

// The key of a name for comparisons without regard to case, as the player looks
// names up.
QString Key(const QString& name) {
    return name.toCaseFolded();
}

// A step of the save that failed with the system's `error`.
struct WriteError {
    int error;
};

// Writes what `next` gives, block by block, to the new file `path`. The save
// flushes what it wrote to the disk at once, before it puts the game in place.
template <typename Next>
void WriteNewFrom(const QByteArray& path, mode_t mode, Next next) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        throw WriteError{errno};
    }
    const auto fail = [fd](int error) {
        ::close(fd);
        throw WriteError{error};
    };
    for (QByteArray block; !(block = next()).isEmpty();) {
        for (qsizetype done = 0; done < block.size();) {
            const ssize_t wrote = ::write(fd, block.constData() + done, block.size() - done);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            if (wrote <= 0) {
                fail(wrote < 0 ? errno : ENOSPC);
            }
            done += wrote;
        }
    }
    if (::close(fd) != 0) {
        throw WriteError{errno};
    }
}

void WriteNew(const QByteArray& path, const QByteArray& bytes) {
    bool given = false;
    WriteNewFrom(path, 0644, [&] { return std::exchange(given, true) ? QByteArray() : bytes; });
}

// Copies the regular file `from` to the new file `to`.
void CopyFile(const QByteArray& from, const QByteArray& to, mode_t mode) {
    QFile in;
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        throw WriteError{error};
    }
    WriteNewFrom(to, mode, [&] {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            throw WriteError{EIO};
        }
        return block;
    });
}

// The names in the folder `path`, "." and ".." left out.
std::vector<QByteArray> Entries(const QByteArray& path) {
    DIR* dir = ::opendir(path.constData());
    if (dir == nullptr) {
        throw WriteError{errno};
    }
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

// Puts the entry `from` (a file, link or folder) at the new path `to`: files as
// hard links, or copies where links cannot be made, folders entry by entry, links
// as links.
void Carry(const QByteArray& from, const QByteArray& to) {
    struct stat info {};
    if (::lstat(from.constData(), &info) != 0) {
        throw WriteError{errno};
    }
    if (S_ISDIR(info.st_mode)) {
        // Filled first, then given its own permissions: it may be read-only.
        if (::mkdir(to.constData(), 0700) != 0) {
            throw WriteError{errno};
        }
        for (const QByteArray& name : Entries(from)) {
            Carry(Joined(from, name), Joined(to, name));
        }
        if (::chmod(to.constData(), info.st_mode & 07777) != 0) {
            throw WriteError{errno};
        }
    } else if (S_ISLNK(info.st_mode)) {
        QByteArray target(info.st_size + 1, '\0');
        const ssize_t got = ::readlink(from.constData(), target.data(), target.size());
        if (got < 0) {
            throw WriteError{errno};
        }
        target.truncate(got);
        if (::symlink(target.constData(), to.constData()) != 0) {
            throw WriteError{errno};
        }
    } else if (::link(from.constData(), to.constData()) != 0) {
        if (!S_ISREG(info.st_mode)) {
            throw WriteError{errno};
        }
        CopyFile(from, to, info.st_mode & 07777);
    }
}

// The names a folder being built holds and must keep free, without regard to case.
class Names {
public:
    void Take(const QString& name) { taken_.insert(Key(name)); }
    // Keeps the name free of an entry that would pair with it as a sound.
    void Reserve(const QString& name) { reserved_.insert(Key(name)); }
    bool Free(const QString& name) const {
        return !taken_.contains(Key(name)) && !reserved_.contains(Key(name));
    }
    bool Has(const QString& name) const { return taken_.contains(Key(name)); }
    // `name`, or where it is not free the first of "name (2).ext", "name (3).ext"
    // ... that is and that `others` does not hold.
    QString FreeFrom(const QString& name, const Names& others) const {
        if (Free(name) && others.Free(name)) {
            return name;
        }
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot > 0 ? name.left(dot) : name;
        const QString extension = dot > 0 ? name.mid(dot) : QString();
        for (int n = 2;; ++n) {
            const QString tail = QStringLiteral(" (%1)%2").arg(n).arg(extension);
            const QString candidate = GameName::Fitted(stem, tail) + tail;
            if (Free(candidate) && others.Free(candidate)) {
                return candidate;
            }
        }
    }

private:
    QSet<QString> taken_;
    QSet<QString> reserved_;
};

// Builds the game in the folder `built`, from the old folder `old` when there is
// one. Returns the entries of the old folder kept under another name.
std::vector<GameSave::Kept> Build(const QByteArray& built, const QByteArray& old,
                                  const GameSave::Game& game, QString& step) {
    std::vector<GameSave::Kept> kept;
    Names names;
    for (const GameSave::File& file : game.files) {
        step = file.name;
        const QByteArray path = Joined(built, QFile::encodeName(file.name));
        if (file.source.isEmpty()) {
            WriteNew(path, file.bytes);
        } else {
            Carry(FileSystem::NativePath(file.source), path);
        }
        names.Take(file.name);
        // A picture without a sound keeps its sound's name free all the same.
        if (GameFiles::KindOf(file.name) == Kind::Picture) {
            names.Reserve(GameFiles::SoundOf(file.name));
        }
    }
    const QString originals = QString::fromLatin1(GameFiles::kOriginals);
    if (!game.originals.isEmpty()) {
        names.Take(originals);
    }
    const QByteArray originalsPath = Joined(built, QFile::encodeName(originals));
    bool originalsThere = false;
    // The bytes of each name of the old folder, as it is now, in the order of names.
    QMap<QString, QByteArray> entries;
    if (!old.isEmpty()) {
        for (const QByteArray& entry : Entries(old)) {
            entries.insert(FileSystem::NameFromBytes(entry), entry);
        }
    }
    Names present;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        present.Take(it.key());
    }
    // What the folder holds now comes along, not what it held when the game was
    // opened, save what the game accounts for.
    const QSet<QString> own(game.own.begin(), game.own.end());
    const QSet<QString> moved(game.originals.begin(), game.originals.end());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString& name = it.key();
        if (own.contains(name) || moved.contains(name)) {
            continue;
        }
        step = name;
        const QByteArray from = Joined(old, it.value());
        struct stat info {};
        if (::lstat(from.constData(), &info) != 0) {
            continue;  // gone since the listing
        }
        if (name == originals && S_ISDIR(info.st_mode)) {
            Carry(from, originalsPath);
            originalsThere = true;
            continue;
        }
        QString as = name;
        if (!names.Free(name)) {
            as = names.FreeFrom(name, present);
            present.Take(as);
            kept.push_back({name, as});
        }
        Carry(from, Joined(built, as == name ? it.value() : QFile::encodeName(as)));
        names.Take(as);
    }
    if (!game.originals.isEmpty()) {
        step = originals;
        if (!originalsThere && ::mkdir(originalsPath.constData(), 0755) != 0) {
            throw WriteError{errno};
        }
        Names inside;
        if (originalsThere) {
            for (const QByteArray& entry : Entries(originalsPath)) {
                inside.Take(FileSystem::NameFromBytes(entry));
            }
        }
        for (const QString& original : game.originals) {
            step = original;
            if (!entries.contains(original)) {
                continue;  // gone meanwhile: there is nothing to keep
            }
            const QString as = inside.FreeFrom(original, Names());
            inside.Take(as);
            Carry(Joined(old, entries.value(original)),
                  Joined(originalsPath,
                         as == original ? entries.value(original) : QFile::encodeName(as)));
        }
    }
    const QString stop = QString::fromLatin1(GameFiles::kStopSound);
    if (!names.Has(stop)) {
        step = stop;
        WriteNew(Joined(built, QFile::encodeName(stop)), GameSave::SilentStopSound());
    }
    step.clear();
    return kept;
}

// Whether a write failed for want of room: a full disk, a full quota, or a limit
// of the size of a file.
bool NoRoom(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

}  // namespace

QByteArray GameSave::SilentStopSound() {
    constexpr int kSamples = 441;
    QByteArray wav = QByteArray::fromHex(
        "52494646960300005741564566"
        "6d7420100000000100010044ac000088580100020010006461746172030000");
    wav.append(QByteArray(kSamples * 2, '\0'));
    return wav;
}

std::vector<GameSave::Kept> GameSave::Save(const QString& library, const QString& oldName,
                                           const QString& name, const Game& game) {
    if (const QString problem = GameName::Problem(name); !problem.isEmpty()) {
        throw Failed(problem, QStringLiteral("\"%1\" cannot name a game.").arg(name));
    }
    const QByteArray root = FileSystem::NativePath(library);
    // What a killed save left in this library goes first.
    WorkFolder::CleanUp(root);
    const QByteArray target = Joined(root, QFile::encodeName(name));
    const QByteArray old = oldName.isEmpty()
                               ? QByteArray()
                               : FileSystem::NativePath(library + QLatin1Char('/') + oldName);
    const bool replacing = !old.isEmpty() && old == target;
    struct stat info {};
    if (!replacing && ::lstat(target.constData(), &info) == 0) {
        throw Failed(
            QStringLiteral("Det finns redan något som heter \"%1\" i %2. Välj ett annat namn.")
                .arg(name, library),
            QStringLiteral("\"%1\" exists already in %2. Give another name.").arg(name, library));
    }
    const mode_t mode =
        !old.isEmpty() && ::stat(old.constData(), &info) == 0 ? info.st_mode & 07777 : 0755;

    const std::unique_ptr<WorkFolder> work = WorkFolder::Make(root, WorkFolder::kSavePrefix);
    if (!work) {
        const int error = errno;
        throw Failed(
            QStringLiteral("Spelet kunde inte sparas: det gick inte att skapa en mapp i %1 (%2).")
                .arg(library, Reason(error)),
            QStringLiteral("could not make a folder in %1 (%2).").arg(library, Reason(error)));
    }
    const QByteArray built = Joined(work->Path(), kBuilt);
    QString step;
    std::vector<Kept> kept;
    try {
        step = name;
        if (::mkdir(built.constData(), 0700) != 0) {
            throw WriteError{errno};
        }
        if (!old.isEmpty()) {
            // A killed save of a game inside this one may have left its work folder.
            WorkFolder::CleanUp(old);
        }
        kept = Build(built, old, game, step);
        if (::chmod(built.constData(), mode) != 0) {
            throw WriteError{errno};
        }
        // On the disk before it is put in place: one flush for every file.
        step = name;
        const int dir = ::open(built.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool flushed = dir >= 0 && ::syncfs(dir) == 0;
        const int error = errno;
        if (dir >= 0) {
            ::close(dir);
        }
        if (!flushed) {
            throw WriteError{error};
        }
        step.clear();
        const unsigned flags = replacing ? RENAME_EXCHANGE : RENAME_NOREPLACE;
        if (::renameat2(AT_FDCWD, built.constData(), AT_FDCWD, target.constData(), flags) != 0) {
            throw WriteError{errno};
        }
    } catch (const WriteError& failed) {
        const int error = failed.error;
        if (step.isEmpty() && error == EEXIST) {
            throw Failed(
                QStringLiteral(
                    "Spelet kunde inte sparas: något annat fick namnet \"%1\" under tiden.")
                    .arg(name),
                QStringLiteral("something else took the name \"%1\" meanwhile.").arg(name));
        }
        if (step.isEmpty()) {
            throw Failed(
                QStringLiteral("Spelet kunde inte sparas: det gick inte att byta in den nya "
                               "mappen \"%1\" (%2).")
                    .arg(name, Reason(error)),
                QStringLiteral("could not put the new folder \"%1\" in place (%2).")
                    .arg(name, Reason(error)));
        }
        if (NoRoom(error)) {
            throw Failed(
                QStringLiteral("Spelet kunde inte sparas: det gick inte att skriva \"%1\" (%2). "
                               "Gör plats på disken och spara igen.")
                    .arg(step, Reason(error)),
                QStringLiteral("could not write \"%1\" (%2). Make room on the disk and try again.")
                    .arg(step, Reason(error)));
        }
        throw Failed(
            QStringLiteral("Spelet kunde inte sparas: det gick inte att skriva \"%1\" (%2).")
                .arg(step, Reason(error)),
            QStringLiteral("could not write \"%1\" (%2).").arg(step, Reason(error)));
    }
    // The new game is in place. Saved under a new name, the old folder goes into the
    // work folder now, with one rename; saved under its own, it is there already.
    if (!old.isEmpty() && !replacing) {
        ::rename(old.constData(), Joined(work->Path(), kOld).constData());
    }
    return kept;
}
