#include "platform/ProgramFolder.h"

#include "platform/FileSystem.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileInfoList>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The program folder chosen for this run; empty for the folder of the program file.
QString chosen;

fs::path Native(const QString& path) {
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

QString Reason(const std::error_code& error) {
    return QString::fromLocal8Bit(error.message().c_str());
}

QString WithSeparator(const QString& path) {
    QString folder = QDir::toNativeSeparators(path);
    return folder.endsWith(FileSystem::Separator()) ? folder : folder + FileSystem::Separator();
}

// Copies the file `from` to the new file `to`. Returns why it could not, empty when
// it did.
QString CopyFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return source.errorString();
    }
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        return target.errorString();
    }
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        if (block.isEmpty()) {
            return source.errorString();
        }
        // A short write tells no reason: the next one does.
        for (qint64 written = 0; written < block.size();) {
            const qint64 now = target.write(block.constData() + written, block.size() - written);
            if (now <= 0) {
                return target.errorString();
            }
            written += now;
        }
    }
    return QString();
}

// Copies the entries of the folder `from` that `filters` lets through into the
// folder `to`, each folder with everything below it. Folders reached through a link
// are left out, so a link back up cannot lead the copy round in a circle. Returns
// why it could not, empty when it did.
QString CopyEntries(const QString& from, const QString& to, QDir::Filters filters) {
    for (const QFileInfo& entry : QDir(from).entryInfoList(filters | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        QString reason;
        if (!entry.isDir()) {
            reason = CopyFile(entry.filePath(), target);
        } else if (!entry.isSymLink()) {
            std::error_code error;
            fs::create_directory(Native(target), error);
            reason = error ? Reason(error)
                           : CopyEntries(entry.filePath(), target,
                                         QDir::Dirs | QDir::Files | QDir::Hidden);
        }
        if (!reason.isEmpty()) {
            return reason;
        }
    }
    return QString();
}

// Makes the folder `user` with a copy of the sample games of `own`, unless a
// folder of that name exists. Returns why it could not, empty when it is there.
QString MakeUserFolder(const QString& own, const QString& user) {
    const fs::path target = Native(user);
    const QString parent = QFileInfo(user).absolutePath();
    // What an interrupted first start left beside it goes first.
    WorkFolder::CleanUp(FileSystem::NativePath(parent));
    std::error_code error;
    if (fs::is_directory(target, error)) {
        return QString();
    }
    if (fs::exists(fs::symlink_status(target, error))) {
        return Reason(std::make_error_code(std::errc::file_exists));
    }
    fs::create_directories(Native(parent), error);
    if (error) {
        return Reason(error);
    }
    // The copy is made in a work folder beside the user's folder, and takes its
    // name once it is whole.
    const std::unique_ptr<WorkFolder> work =
        WorkFolder::Make(FileSystem::NativePath(parent), WorkFolder::kCopyPrefix);
    if (!work) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    const QString copy = FileSystem::NameFromBytes(work->Path() + "/pomilo");
    fs::create_directory(Native(copy), error);
    // The sample games: the sub-folders of the program's own folder that are not
    // hidden.
    QString reason = error ? Reason(error) : CopyEntries(own, copy, QDir::Dirs);
    if (reason.isEmpty()) {
        fs::rename(Native(copy), target, error);
        if (!error) {
            return QString();
        }
        reason = Reason(error);
    }
    // A second start at the same moment may have made it first.
    return fs::is_directory(target, error) ? QString() : reason;
}

}  // namespace

QString ProgramFolder::UserFolder() {
#ifdef Q_OS_WIN
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir::toNativeSeparators(data + QStringLiteral("/pomilo"));
#else
    // A relative $XDG_DATA_HOME is not to be used: it would depend on where the
    // program was started.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(data)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty()) {
            return QString();
        }
        data = home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(data + QStringLiteral("/pomilo"));
#endif
}

ProgramFolder::Choice ProgramFolder::Choose(const QString& ownFolder) {
    if (QFileInfo(ownFolder).isWritable()) {
        return {ownFolder, QString()};
    }
    const QString user = UserFolder();
    const QString reason =
        user.isEmpty() ? QStringLiteral("HOME is not set") : MakeUserFolder(ownFolder, user);
    if (reason.isEmpty()) {
        return {WithSeparator(user), QString()};
    }
    const QString named =
        user.isEmpty() ? QStringLiteral("~/.local/share/pomilo") : QDir::toNativeSeparators(user);
    return {ownFolder, QStringLiteral("Mappen %1 kan inte skapas: %2. Pomilo visar spelen i %3 "
                                      "och kan inte spara inställningarna där.")
                           .arg(named, reason, ownFolder)};
}

QString ProgramFolder::SetUp() {
    const Choice choice = Choose(FileSystem::ProgramFileDir());
    // What an interrupted save into the library left there.
    WorkFolder::CleanUp(FileSystem::NativePath(choice.path));
    Use(choice.path);
    return choice.problem;
}

QString ProgramFolder::Path() {
    return chosen.isEmpty() ? FileSystem::ProgramFileDir() : chosen;
}

void ProgramFolder::Use(const QString& path) {
    chosen = path;
}
