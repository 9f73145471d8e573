#include "CorpusRun.h"

#include "overview/TilePictureViews.h"
#include "platform/DecodeJob.h"
#include "platform/Failure.h"
#include "platform/ImageView.h"
#include "platform/MediaThread.h"
#include "platform/SoundPlayer.h"
#include "play/PrefetchingView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>

#include <execinfo.h>
#include <unistd.h>
#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

namespace {

// The view of the picture show, and the side of a tile of the map.
constexpr QSize kShowSize(1280, 1024);
constexpr int kTileSide = 150;
// How long a sound that started is let play before the next one ends it.
constexpr int kPlayMs = 250;

// A field of /proc/self/status, in kB.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string wanted = std::string(field) + ":";
    std::string name;
    long value = 0;
    while (status >> name) {
        if (name == wanted && status >> value) {
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

// Writes where a crash happened to the log before the process ends with the
// signal. The address sanitizer reports crashes itself.
#ifndef __SANITIZE_ADDRESS__
void PrintCrash(int signal) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

void ReportCrashes() {
#ifndef __SANITIZE_ADDRESS__
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        std::signal(signal, PrintCrash);
    }
#endif
}

// Sets the process's peak resident memory to what it holds now.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void WriteLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written <= 0) {
            std::_Exit(4);  // the watcher has gone
        }
        done += static_cast<size_t>(written);
    }
}

// Runs the event loop until `done` holds. There is no time limit: the watcher
// ends a process that takes too long.
void WaitUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

std::string Refused(const QString& message) {
    return "refused: " + message.simplified().toStdString();
}

// The picture as the show takes it after decoding it ahead, then as a tile of the
// map; the outcome of the show.
std::string RunPicture(const QString& path) {
    std::string outcome = "loaded";
    {
        ImageView view;
        view.resize(kShowSize);
        PrefetchingView show(view);
        show.DecodeAhead(path, false);
        DecodeJob::Pool().waitForDone();
        try {
            show.LoadFromFile(path);
        } catch (const Failure& failure) {
            outcome = Refused(failure.Message());
        }
    }
    ImageView staging;
    std::array<ImageView, 9> tileViews;
    std::array<ImageView*, 9> tiles{};
    for (size_t i = 0; i < tiles.size(); ++i) {
        tiles[i] = &tileViews[i];
    }
    TilePictureViews map(staging, tiles, QSize(kTileSide, kTileSide));
    map.Prepare({path});
    try {
        map.LoadStaging(path);
        map.CopyStaging(1);
    } catch (const Failure& failure) {
        if (outcome == "loaded") {
            outcome = "map " + Refused(failure.Message());
        }
    }
    DecodeJob::Pool().waitForDone();
    return outcome;
}

// What a picture's sound does when played: the way the file itself started, or the
// alert. The sound plays a moment, then every report of the media thread is in.
std::string RunSound(SoundPlayer& player, const QString& path) {
    std::string outcome;
    bool stopped = false;
    QString started;
    const QMetaObject::Connection onStart = QObject::connect(
        &player, &SoundPlayer::Started, [&](const QString& file, SoundPlayer::Way way) {
            if (!outcome.empty()) {
                return;
            }
            if (file == SoundPlayer::kAlertSound) {
                outcome = "alert";
            } else if (file == path) {
                outcome = way == SoundPlayer::Way::Direct ? "direct" : "decoded";
            } else {
                return;  // a late report of the sound before
            }
            started = file;
        });
    const QMetaObject::Connection onStop = QObject::connect(
        &player, &SoundPlayer::Stopped,
        [&](const QString& file) { stopped = stopped || (!started.isEmpty() && file == started); });
    player.Play(path);
    WaitUntil([&] { return !outcome.empty(); });
    QElapsedTimer playing;
    playing.start();
    WaitUntil([&] { return stopped || playing.elapsed() >= kPlayMs; });
    bool idle = false;
    MediaThread::Post([&idle] { MediaThread::PostHome([&idle] { idle = true; }); });
    WaitUntil([&] { return idle; });
    QObject::disconnect(onStart);
    QObject::disconnect(onStop);
    return outcome;
}

}  // namespace

void CorpusRun::Run(Kind kind, const std::vector<std::string>& files, size_t first, int report) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int argc = 1;
    char name[] = "pomilo_damaged_corpus";
    char* argv[] = {name, nullptr};
    ReportCrashes();
    QApplication app(argc, argv);
    // Wakes the event loop now and then, so that a wait sees its time run out.
    QTimer tick;
    tick.start(5);
    std::unique_ptr<SoundPlayer> player;
    if (kind == Kind::Sounds) {
        player = std::make_unique<SoundPlayer>();
    }
    for (size_t i = first; i < files.size(); ++i) {
        WriteLine(report, "begin " + std::to_string(i));
        const QString path = QString::fromStdString(files[i]);
        ResetPeak();
        const long before = StatusKb("VmRSS");
        QElapsedTimer time;
        time.start();
        const std::string outcome =
            kind == Kind::Pictures ? RunPicture(path) : RunSound(*player, path);
        const qint64 micros = time.nsecsElapsed() / 1000;
        const long peak = StatusKb("VmHWM");
        WriteLine(report, "end " + std::to_string(i) + " " + std::to_string(micros) + " " +
                              std::to_string(peak - before) + " " + std::to_string(peak) + " " +
                              outcome);
    }
    player.reset();
    QCoreApplication::processEvents();
    MediaThread::Exit(0);
}
