#include "check/LibraryCheck.h"

#include "check/FolderCheck.h"
#include "library/FolderReader.h"
#include "library/GameFiles.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/ThreadCount.h"

#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

// How many findings of folders done may wait for a folder before them, beyond
// those of the folders in hand, before the checking threads wait too.
constexpr std::size_t kMostHeld = 50'000;

// A folder of the library, and whether the walk could enter it.
struct Folder {
    QString path;
    bool entered = true;
};

// Whether `path` is a folder of the originals that the game maker converted.
bool IsOriginals(const QString& path) {
    return path.mid(path.lastIndexOf(FileSystem::Separator()) + 1)
               .compare(QLatin1String(GameFiles::kOriginals), Qt::CaseInsensitive) == 0;
}

// The folders of the library below `root` and the root itself, sorted by path,
// less the maker's folders of originals and all below them; none when the check is
// stopped while they are being found.
std::vector<Folder> FoldersOf(const QString& root, const std::function<bool()>& stopped) {
    std::vector<Folder> folders{{root}};
    FolderReader reader(root);
    QString left;  // the folder of originals being passed over
    bool leaving = false;
    for (bool over = false; !over;) {
        if (stopped && stopped()) {
            return {};
        }
        for (const FolderReader::Step& step : reader.Take(std::chrono::milliseconds(50))) {
            if (step.kind == FolderReader::Step::Folder) {
                leaving = (!left.isEmpty() && step.path.startsWith(left + FileSystem::Separator()));
                if (!leaving && IsOriginals(step.path)) {
                    left = step.path;
                    leaving = true;
                }
                if (!leaving) {
                    folders.push_back({step.path});
                }
            } else if (step.kind == FolderReader::Step::CannotEnter && !leaving) {
                folders.back().entered = false;
            } else if (step.kind == FolderReader::Step::End) {
                over = true;
            }
        }
    }
    std::sort(folders.begin(), folders.end(),
              [](const Folder& a, const Folder& b) { return a.path < b.path; });
    return folders;
}

// The findings of the folders done, handed on in the order of the folders: the
// thread that finds the next folder's findings there hands them on, with those of
// every folder after it that is done, while the others go on checking.
class Handing {
public:
    Handing(std::size_t folders, const LibraryCheck::Sink& sink) : found_(folders), sink_(sink) {}

    // Waits while too many findings wait for a folder before them.
    void WaitForRoom(const std::atomic<bool>& halted) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return held_ < kMostHeld || halted; });
    }

    // Takes the findings of folder `at`; `done` runs while no other thread hands
    // on or takes findings.
    void Take(std::size_t at, std::vector<CheckFinding>&& findings,
              const std::function<void()>& done) {
        std::unique_lock lock(mutex_);
        held_ += findings.size();
        found_[at] = std::move(findings);
        done();
        if (handing_) {
            return;
        }
        handing_ = true;
        while (handed_ < found_.size() && found_[handed_]) {
            std::vector<CheckFinding> next = std::move(*found_[handed_]);
            found_[handed_].reset();
            ++handed_;
            const std::size_t count = next.size();
            lock.unlock();
            if (count > 0 && sink_) {
                sink_(std::move(next));
            }
            lock.lock();
            held_ -= count;
        }
        handing_ = false;
        room_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable room_;
    std::vector<std::optional<std::vector<CheckFinding>>> found_;
    const LibraryCheck::Sink& sink_;
    std::size_t handed_ = 0;  // folders handed on
    std::size_t held_ = 0;    // findings not yet handed on
    bool handing_ = false;
};

// Runs `work` here and on up to `helpers` threads of the check's pool at once, and
// returns once every run of it that started has ended. A helper that has not
// started by the time the run here has ended does not start.
void RunTogether(int helpers, const std::function<void()>& work) {
    struct Team {
        std::mutex mutex;
        std::condition_variable ended;
        int running = 0;
        bool over = false;
    };
    const auto team = std::make_shared<Team>();
    for (int i = 0; i < helpers; ++i) {
        LibraryCheck::Pool().start([team, &work] {
            {
                const std::lock_guard lock(team->mutex);
                if (team->over) {
                    return;
                }
                ++team->running;
            }
            work();
            const std::lock_guard lock(team->mutex);
            --team->running;
            team->ended.notify_all();
        });
    }
    work();
    std::unique_lock lock(team->mutex);
    team->over = true;
    team->ended.wait(lock, [&team] { return team->running == 0; });
}

}  // namespace

QThreadPool& LibraryCheck::Pool() {
    static QThreadPool& pool = ThreadCount::NewPool(ThreadCount::Work::Check);
    return pool;
}

LibraryCheck::LibraryCheck(const QString& root, DecodePicture decodePicture)
    : decodePicture_(std::move(decodePicture)) {
    root_ = FileSystem::AbsolutePath(root);
    while (root_.size() > 1 && root_.endsWith(FileSystem::Separator()) &&
           !FileSystem::IsRootPath(root_)) {
        root_.chop(1);
    }
}

LibraryCheck::Result LibraryCheck::Run(const Sink& sink, const std::function<bool()>& stopped,
                                       const std::function<void(int, int)>& progress) const {
    const QFileInfo rootInfo(FileSystem::ResolvePath(root_));
    if (!rootInfo.isDir()) {
        throw Failure(QStringLiteral("%1 is not a folder").arg(root_));
    }
    if (FolderCheck::ListError(root_) != 0) {
        throw Failure(QStringLiteral("%1 cannot be read").arg(root_));
    }
    Result result;
    if (progress) {
        progress(0, 0);
    }
    const std::vector<Folder> folders = FoldersOf(root_, stopped);
    if (folders.empty()) {
        result.stopped = true;
        return result;
    }

    Handing handing(folders.size(), sink);
    std::atomic<std::size_t> next = 0;
    std::atomic<int> files = 0;
    std::atomic<bool> halted = false;
    int done = 0;
    const int total = static_cast<int>(folders.size());
    auto work = [&] {
        for (;;) {
            handing.WaitForRoom(halted);
            const std::size_t at = next++;
            if (at >= folders.size()) {
                return;
            }
            if (halted || (stopped && stopped())) {
                halted = true;
                handing.Take(at, {}, [] {});
                return;
            }
            FolderCheck check(folders[at].path, decodePicture_, stopped);
            check.Run(folders[at].entered);
            files += check.files;
            handing.Take(at, std::move(check.findings), [&] {
                ++done;
                if (progress) {
                    progress(done, total);
                }
            });
        }
    };
    // The thread that runs the check takes part: with its helpers, as many threads
    // as the pool has.
    RunTogether(std::min(Pool().maxThreadCount(), total) - 1, work);
    result.stopped = halted || (stopped && stopped());
    result.folders = done;
    result.files = files;
    return result;
}
