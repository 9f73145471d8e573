// The library check over a large game library beside a naive baseline measured in
// the same run: `find DIR -type f -exec head -c 64 {} +`, which opens every file
// and reads its first bytes, as the default check must at least do: the time each
// takes, the processor time (user and system) each needs, and the time each takes
// on two cores (`taskset -c 0,1`), the check as the command line runs it. Then the peak
// memory of `pomilo --check`, as text and as JSON, and of the check window, for a
// library of 1,000,000 small files that each give a finding, beside the same for
// 10,000. Making the large library takes a minute or two, and 4 GB of disk for a
// while.

#include "BenchSupport.h"
#include "check/FullDecode.h"
#include "check/LibraryCheck.h"
#include "check/frmKontroll.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QThreadPool>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtEndian>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kGames = 1000;
constexpr int kEach = 10;  // pictures, and as many sounds

double checkMs = 0;
double headMs = 0;
double checkCpuMs = 0;
double headCpuMs = 0;
double twoCoreCheckMs = 0;
double twoCoreHeadMs = 0;
int deepThreads = 0;
double deepMs = 0;
double deepCpuMs = 0;
// Peak memory in MB by the number of small files: of the command line as text and
// as JSON, and of the window.
std::map<int, double> textMb;
std::map<int, double> jsonMb;
std::map<int, double> windowMb;

constexpr int kSmallEach = 1000;  // small files in each folder
constexpr int kFew = 10'000;
constexpr int kMany = 1'000'000;

// A WAV of a fifth of a second of 16-bit mono silence at 22,050 samples a second.
QByteArray Sound() {
    constexpr quint32 kDataBytes = 22050 / 5 * 2;
    QByteArray bytes("RIFF....WAVEfmt ", 16);
    auto put32 = [&bytes](quint32 value) {
        char le[4];
        qToLittleEndian(value, le);
        bytes.append(le, 4);
    };
    auto put16 = [&bytes](quint16 value) {
        char le[2];
        qToLittleEndian(value, le);
        bytes.append(le, 2);
    };
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    put32(22050 * 2);
    put16(2);
    put16(16);
    bytes.append("data", 4);
    put32(kDataBytes);
    bytes.append(QByteArray(kDataBytes, '\0'));
    qToLittleEndian<quint32>(bytes.size() - 8, bytes.data() + 4);
    return bytes;
}

void RunHead(const QString& root) {
    BenchSupport::RunQuietly(QStringLiteral("find"),
                             {root, QStringLiteral("-type"), QStringLiteral("f"),
                              QStringLiteral("-exec"), QStringLiteral("head"), QStringLiteral("-c"),
                              QStringLiteral("64"), QStringLiteral("{}"), QStringLiteral("+")});
}

// 1,000 game folders of ten photo-like pictures and ten sounds each, read once so
// that every run finds them in the cache.
const QString& Library() {
    static std::unique_ptr<QTemporaryDir> dir;
    static QString root;
    if (root.isEmpty()) {
        dir = std::make_unique<QTemporaryDir>();
        root = dir->path();
        std::vector<QByteArray> pictures;
        for (int n = 0; n < kEach; ++n) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            BenchSupport::MakePhoto(n, QSize(320, 240)).save(&buffer, "JPEG", 85);
            pictures.push_back(bytes);
        }
        const QByteArray sound = Sound();
        for (int game = 0; game < kGames; ++game) {
            const QString folder = root + QStringLiteral("/Spel%1").arg(game);
            QDir().mkpath(folder);
            QFile stop(folder + QStringLiteral("/none001.wav"));
            stop.open(QIODevice::WriteOnly);
            stop.write(sound);
            for (int n = 0; n < kEach; ++n) {
                QFile picture(folder + QStringLiteral("/bild%1.jpg").arg(n));
                picture.open(QIODevice::WriteOnly);
                picture.write(pictures[n]);
                QFile wav(folder + QStringLiteral("/bild%1.wav").arg(n));
                wav.open(QIODevice::WriteOnly);
                wav.write(sound);
            }
        }
        RunHead(root);
    }
    return root;
}

// One check of the library, deep when `decode` is given; its time, in milliseconds,
// is the iteration's and is added to `times`.
void TimeCheck(benchmark::State& state, const LibraryCheck::DecodePicture& decode,
               std::vector<double>& times) {
    QElapsedTimer clock;
    clock.start();
    std::size_t findings = 0;
    const LibraryCheck::Result result =
        LibraryCheck(Library(), decode).Run([&findings](std::vector<CheckFinding>&& found) {
            findings += found.size();
        });
    times.push_back(clock.nsecsElapsed() / 1e6);
    state.SetIterationTime(times.back() / 1e3);
    if (result.files != kGames * (kEach * 2 + 1) || findings != 0) {
        state.SkipWithError("the check did not see the library as made");
    }
}

// The processor time, user and system, of this process (`who` RUSAGE_SELF) or of
// its children that have ended (RUSAGE_CHILDREN), in milliseconds.
double CpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The default check, taking turns with the baseline so that both meet the same
// load on the machine; the medians are compared.
void BM_CheckBesideHead(benchmark::State& state) {
    const QString root = Library();
    std::vector<double> checks;
    std::vector<double> heads;
    std::vector<double> checkCpus;
    std::vector<double> headCpus;
    for (auto _ : state) {
        const double cpu = CpuMs(RUSAGE_SELF);
        TimeCheck(state, {}, checks);
        checkCpus.push_back(CpuMs(RUSAGE_SELF) - cpu);
        const double childCpu = CpuMs(RUSAGE_CHILDREN);
        QElapsedTimer clock;
        clock.start();
        RunHead(root);
        heads.push_back(clock.nsecsElapsed() / 1e6);
        headCpus.push_back(CpuMs(RUSAGE_CHILDREN) - childCpu);
    }
    checkMs = BenchSupport::Median(checks);
    headMs = BenchSupport::Median(heads);
    checkCpuMs = BenchSupport::Median(checkCpus);
    headCpuMs = BenchSupport::Median(headCpus);
    state.counters["head_ms"] = headMs;
    state.counters["cpu_ms"] = checkCpuMs;
    state.counters["head_cpu_ms"] = headCpuMs;
}

// Milliseconds that `arguments` take to run on the first two cores.
double OnTwoCores(QStringList arguments) {
    QElapsedTimer clock;
    clock.start();
    BenchSupport::RunQuietly(QStringLiteral("taskset"),
                             QStringList{QStringLiteral("-c"), QStringLiteral("0,1")} + arguments);
    return clock.nsecsElapsed() / 1e6;
}

// `pomilo --check` and find+head on two cores, as on a small laptop, taking turns.
void BM_CheckOnTwoCores(benchmark::State& state) {
    const QString root = Library();
    std::vector<double> checks;
    std::vector<double> heads;
    for (auto _ : state) {
        checks.push_back(
            OnTwoCores({QStringLiteral(POMILO_PROGRAM), QStringLiteral("--check"), root}));
        state.SetIterationTime(checks.back() / 1e3);
        heads.push_back(
            OnTwoCores({QStringLiteral("find"), root, QStringLiteral("-type"), QStringLiteral("f"),
                        QStringLiteral("-exec"), QStringLiteral("head"), QStringLiteral("-c"),
                        QStringLiteral("64"), QStringLiteral("{}"), QStringLiteral("+")}));
    }
    twoCoreCheckMs = BenchSupport::Median(checks);
    twoCoreHeadMs = BenchSupport::Median(heads);
    state.counters["head_ms"] = twoCoreHeadMs;
}

// The deep check, with the processor time it takes beside the time it lasts.
void BM_DeepCheck(benchmark::State& state) {
    Library();
    std::vector<double> walls;
    std::vector<double> cpus;
    for (auto _ : state) {
        const std::clock_t cpu = std::clock();
        TimeCheck(state, &FullDecode::Picture, walls);
        cpus.push_back(double(std::clock() - cpu) * 1000 / CLOCKS_PER_SEC);
    }
    deepMs = BenchSupport::Median(walls);
    deepCpuMs = BenchSupport::Median(cpus);
    deepThreads = LibraryCheck::Pool().maxThreadCount();
}

// A library of `files` small pictures, kSmallEach to a folder, none with a sound:
// each is a finding. Made once; removed when the benchmarks end.
QString SmallFiles(int files) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> made;
    std::unique_ptr<QTemporaryDir>& dir = made[files];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QByteArray picture;
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        BenchSupport::MakePhoto(0, QSize(8, 8)).save(&buffer, "JPEG", 50);
        const QByteArray root = QFile::encodeName(dir->path());
        for (int folder = 0; folder < files / kSmallEach; ++folder) {
            const QByteArray path = root + "/Spel" + QByteArray::number(folder);
            mkdir(path.constData(), 0755);
            for (int n = 0; n < kSmallEach; ++n) {
                const QByteArray file = path + "/bild" + QByteArray::number(n) + ".jpg";
                const int fd = open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0 || write(fd, picture.constData(), picture.size()) != picture.size()) {
                    std::perror(file.constData());
                    std::exit(2);
                }
                close(fd);
            }
        }
    }
    return dir->path();
}

// The command line's peak memory for state.range(0) files, as JSON when
// state.range(1) is 1.
void BM_CheckPeakMemory(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const bool json = state.range(1) == 1;
    const QByteArray root = QFile::encodeName(SmallFiles(files));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::vector<QByteArray> arguments = {POMILO_PROGRAM, "--check", root};
        if (json) {
            arguments.emplace_back("--json");
        }
        const double peak = BenchSupport::PeakMemoryMb(arguments);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (peak < 0) {
            state.SkipWithError("pomilo --check failed");
            return;
        }
        (json ? jsonMb : textMb)[files] = peak;
    }
}

// The check window's peak memory for state.range(0) files: this program run as the
// window alone (see WindowPeak).
void BM_WindowPeakMemory(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const QByteArray root = QFile::encodeName(SmallFiles(files));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double peak = BenchSupport::PeakMemoryMb({"/proc/self/exe", "--window-peak", root});
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (peak < 0) {
            state.SkipWithError("the check window failed");
            return;
        }
        windowMb[files] = peak;
    }
}

BENCHMARK(BM_CheckBesideHead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_CheckOnTwoCores)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_DeepCheck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_CheckPeakMemory)
    ->ArgsProduct({{kFew, kMany}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_WindowPeakMemory)
    ->Args({kFew})
    ->Args({kMany})
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

// The check window on `folder`, shown until its findings are in the tree and the
// tree has been drawn at its top and at its end; the exit status.
int WindowPeak(int argc, char** argv) {
    QApplication app(argc, argv);
    TfrmKontroll window(QFile::decodeName(argv[2]), nullptr);
    window.show();
    while (!window.Done()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("TreeView1"));
    window.grab();
    tree->scrollToBottom();
    window.grab();
    return tree->model()->rowCount() == 0 ? 1 : 0;
}

void PrintPeaks(const char* what, const std::map<int, double>& peaks) {
    if (peaks.count(kFew) != 0 && peaks.count(kMany) != 0) {
        std::printf(
            "Peak memory of %s, %d small files that each give a finding: %.0f MB, beside "
            "%.0f MB for %d (target < 200 MB)\n",
            what, kMany, peaks.at(kMany), peaks.at(kFew), kFew);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--window-peak") == 0) {
        return WindowPeak(argc, argv);
    }
    BenchSupport::Run(argc, argv);

    if (checkMs > 0 && headMs > 0) {
        std::printf(
            "Check of 1,000 game folders of 10 pictures and 10 sounds, warm: %.0f ms, find "
            "-exec head -c 64 %.0f ms (medians, taking turns): %.2fx the time of find (target "
            "<= 3)\n",
            checkMs, headMs, checkMs / headMs);
        std::printf(
            "Processor time (user + system) of the same: the check %.0f ms, find -exec head -c "
            "64 %.0f ms: %.2fx (target <= 3)\n",
            checkCpuMs, headCpuMs, checkCpuMs / headCpuMs);
    }
    if (twoCoreCheckMs > 0) {
        std::printf(
            "On two cores (taskset -c 0,1), as processes: pomilo --check %.0f ms, find -exec "
            "head -c 64 %.0f ms: %.2fx\n",
            twoCoreCheckMs, twoCoreHeadMs, twoCoreCheckMs / twoCoreHeadMs);
    }
    if (deepMs > 0) {
        std::printf(
            "Deep check of the same library: %.0f ms, %.0f ms of processor time: %.2f "
            "cores busy, on %d checking threads (target: no more busy than threads)\n",
            deepMs, deepCpuMs, deepCpuMs / deepMs, deepThreads);
    }
    PrintPeaks("pomilo --check as text", textMb);
    PrintPeaks("pomilo --check --json", jsonMb);
    PrintPeaks("the check window", windowMb);
    return 0;
}
