#include "overview/FolderWalk.h"

#include "platform/CursorList.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_WIN
#include <direct.h>
#else
#include <unistd.h>
#endif

namespace {

// Whether the folder could be made the current folder. Only the test is made: the
// walk itself goes by full paths.
bool CanEnter(const QString& folder) {
#ifdef Q_OS_WIN
    return QFileInfo(folder).isDir();
#else
    return access(QFile::encodeName(folder).constData(), X_OK) == 0;
#endif
}

// Makes `path` the current folder; 0 or the system's error number.
int ChangeDir(const QString& path) {
#ifdef Q_OS_WIN
    const int result = _wchdir(reinterpret_cast<const wchar_t*>(path.utf16()));
#else
    const int result = chdir(QFile::encodeName(path).constData());
#endif
    return result == 0 ? 0 : errno;
}

// The input/output message for a folder change that failed.
QString InOutMessage(int error) {
    switch (error) {
        case ENOENT:
            return QStringLiteral("File not found");
        case ENOTDIR:
            return QStringLiteral("Invalid filename");
        case EMFILE:
            return QStringLiteral("Too many open files");
        case EACCES:
        case EPERM:
            return QStringLiteral("File access denied");
        default:
            return QStringLiteral("I/O error %1").arg(error);
    }
}

}  // namespace

void FolderWalk::ListDir(const QString& folder, CursorList& list) {
    if (!Walk(folder, list) || FileSystem::IsRootPath(folder)) {
        return;
    }
    const int error = ChangeDir(folder + FileSystem::Separator() + QStringLiteral(".."));
    if (error != 0) {
        throw Failure(InOutMessage(error));
    }
}

bool FolderWalk::Walk(const QString& folder, CursorList& list) {
    if (!CanEnter(folder)) {
        Platform::Get().ShowWarning(QStringLiteral("Error occurred by trying to change directory"));
        return false;
    }
    const QString prefix =
        FileSystem::IsRootPath(folder) ? folder : folder + FileSystem::Separator();
    for (const SearchRec& entry : FileSystem::FindAll(prefix + QStringLiteral("*.*"), faAnyFile)) {
        if (entry.Attr == faDirectory && entry.Name != QLatin1String(".") &&
            entry.Name != QLatin1String("..")) {
            const QString path = prefix + entry.Name;
            list.Add(path);
            Walk(path, list);
        }
        Platform::Get().ProcessMessages();
    }
    return true;
}

int FolderWalk::LastPos(const QString& part, const QString& text) {
    if (part.isEmpty()) {
        return 0;
    }
    return static_cast<int>(text.lastIndexOf(part)) + 1;
}
