#include "library/FolderWalk.h"

#include "library/FolderReader.h"
#include "platform/CursorList.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <cerrno>

#ifdef Q_OS_WIN
#include <direct.h>
#else
#include <unistd.h>
#endif

namespace {

// The longest the walk waits for the reader before it lets pending events run, well
// inside one frame of the screen.
constexpr std::chrono::milliseconds kMostWait(5);

// Makes `path` the current folder; 0 or the system's error number.
int ChangeDir(const QString& path) {
#ifdef Q_OS_WIN
    const int result = _wchdir(reinterpret_cast<const wchar_t*>(path.utf16()));
#else
    const int result = chdir(FileSystem::NativePath(path).constData());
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
    FolderReader reader(folder);
    bool entered = true;
    bool first = true;
    for (bool over = false; !over;) {
        const std::deque<FolderReader::Step> steps = reader.Take(kMostWait);
        if (steps.empty()) {
            // The disk is slow: the window answers while the walk waits for it.
            Platform::Get().ProcessMessages();
        }
        for (const FolderReader::Step& step : steps) {
            switch (step.kind) {
                case FolderReader::Step::Folder:
                    list.Add(step.path);
                    break;
                case FolderReader::Step::CannotEnter:
                    entered = entered && !first;
                    Platform::Get().ShowWarning(
                        QStringLiteral("Error occurred by trying to change directory"));
                    break;
                case FolderReader::Step::EntryDone:
                    Platform::Get().ProcessMessages();
                    break;
                case FolderReader::Step::End:
                    over = true;
                    break;
            }
            first = false;
        }
    }
    if (!entered || FileSystem::IsRootPath(folder)) {
        return;
    }
    const int error = ChangeDir(folder + FileSystem::Separator() + QStringLiteral(".."));
    if (error != 0) {
        throw Failure(InOutMessage(error));
    }
}

int FolderWalk::LastPos(const QString& part, const QString& text) {
    if (part.isEmpty()) {
        return 0;
    }
    return static_cast<int>(text.lastIndexOf(part)) + 1;
}
