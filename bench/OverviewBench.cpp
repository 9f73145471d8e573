// The overview map's two costly steps beside naive baselines measured in the same
// run: the first page of tiles from camera-sized photos, and the walk over a large
// game library. With --ratio=R the tiles are decoded for a screen of device pixel
// ratio R (--ratio=2: 3840 x 2160 pixels at two to a point).
//
// The page is filled with an empty thumbnail cache, again with the thumbnails the
// first fill wrote, and by a new process of this program with them. Run with an X
// display (tools/with-x.sh bench/...), it also times nsxiv's thumbnail mode on the
// same photos with its own thumbnail cache: from its start until it has done its
// work and waits for events.

#include "BenchSupport.h"
#include "library/FolderWalk.h"
#include "overview/OverviewPages.h"
#include "overview/TilePictureViews.h"
#include "platform/CursorList.h"
#include "platform/DecodeJob.h"
#include "platform/ImageView.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPhotoFolders = 10;  // nine tiles and the look-ahead
constexpr QSize kPhotoSize(6000, 4000);
constexpr QSize kTileSize(150, 150);
// Names the photo folders to a new process of the benchmark.
constexpr char kPhotosVariable[] = "POMILO_BENCH_PHOTOS";

// Milliseconds per run of each benchmark, for the closing comparison.
double fillMs = 0;
double cachedFillMs = 0;
double newProcessFillMs = 0;
double nsxivMs = -1;       // stays below 0 where nsxiv cannot be run
double nsxivStartMs = -1;  // nsxiv on one small picture, for its start alone
double fullDecodeMs = 0;
double walkMs = 0;
double findMs = 0;
double warmGapMs = 0;
double coldGapMs = -1;  // stays below 0 where the page cache cannot be dropped

// A temporary folder made once for the whole run.
QString Fixture(std::unique_ptr<QTemporaryDir>& dir) {
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
    }
    return dir->path();
}

// Ten game folders, each with one 6000 x 4000 photo-like JPEG.
const QString& PhotoFolders() {
    static std::unique_ptr<QTemporaryDir> dir;
    static QString root = qEnvironmentVariable(kPhotosVariable);
    if (root.isEmpty()) {
        root = Fixture(dir);
        const QImage photo = BenchSupport::MakePhoto(0, kPhotoSize);
        const QString first = root + "/foto.jpg";
        photo.save(first, "JPG", 90);
        for (int n = 0; n < kPhotoFolders; ++n) {
            const QString folder = root + QStringLiteral("/Spel%1").arg(n);
            QDir().mkpath(folder);
            QFile::copy(first, folder + "/foto.jpg");
        }
        QFile::remove(first);
    }
    return root;
}

void RunFind(const QString& root) {
    BenchSupport::RunQuietly(QStringLiteral("find"),
                             {root, QStringLiteral("-type"), QStringLiteral("d")});
}

// 10 x 10 x 100 folders with three files in each of the deepest, read once so
// that the walks find them in the cache.
const QString& Library() {
    static std::unique_ptr<QTemporaryDir> dir;
    static QString root;
    if (root.isEmpty()) {
        root = Fixture(dir);
        for (int a = 0; a < 10; ++a) {
            for (int b = 0; b < 10; ++b) {
                for (int c = 0; c < 100; ++c) {
                    const QString folder =
                        root + QStringLiteral("/a%1/b%2/c%3").arg(a).arg(b).arg(c);
                    QDir().mkpath(folder);
                    for (const char* name : {"/bild.jpg", "/bild.wav", "/ljud.wav"}) {
                        QFile(folder + name).open(QIODevice::WriteOnly);
                    }
                }
            }
        }
        RunFind(root);
    }
    return root;
}

// One page fill as the overview window runs it, in new views: true when it filled.
bool FillPage(const Settings& settings) {
    const QString root = PhotoFolders();
    ImageView staging;
    staging.resize(97, 97);
    staging.SetStretch(true);
    std::array<ImageView, 9> tiles;
    std::array<ImageView*, 9> tileViews{};
    for (int n = 0; n < 9; ++n) {
        tiles[n].resize(kTileSize);
        tiles[n].SetStretch(true);
        tileViews[n] = &tiles[n];
    }
    TilePictureViews pictures(staging, tileViews, kTileSize);
    OverviewPages pages(settings, pictures);
    for (int n = 0; n < kPhotoFolders; ++n) {
        pages.ListBoxDir.Add(root + QStringLiteral("/Spel%1").arg(n));
    }
    pages.ListBoxDir.SetItemIndex(0);
    pages.LoadFile();
    return pages.NextEnabled() &&
           tiles[8].Picture().image.size() == kTileSize * BenchSupport::Ratio();
}

// The thumbnail cache of the fills, made anew when asked.
void UseCache(std::unique_ptr<QTemporaryDir>& cache) {
    cache = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache->path()));
}

// The page fill with an empty thumbnail cache: every picture is decoded, and its
// thumbnail written on the decoding pool after the fill (not timed).
void BM_FirstPageFill(benchmark::State& state) {
    PhotoFolders();
    Settings settings;
    std::unique_ptr<QTemporaryDir> cache;
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UseCache(cache);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (!FillPage(settings)) {
            state.SkipWithError("the page did not fill");
        }
        ms += clock.nsecsElapsed() / 1e6;
        state.PauseTiming();
        DecodeJob::Pool().waitForDone();
        state.ResumeTiming();
    }
    fillMs = ms / state.iterations();
}

// The page fill again, in new views, with the thumbnails the first one wrote.
void BM_SecondPageFill(benchmark::State& state) {
    PhotoFolders();
    Settings settings;
    std::unique_ptr<QTemporaryDir> cache;
    UseCache(cache);
    FillPage(settings);
    DecodeJob::Pool().waitForDone();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        if (!FillPage(settings)) {
            state.SkipWithError("the page did not fill");
        }
    }
    cachedFillMs = clock.nsecsElapsed() / 1e6 / state.iterations();
    // A new process of this benchmark fills the page once with the same thumbnails.
    std::vector<double> fills;
    for (int run = 0; run < 5; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kPhotosVariable, PhotoFolders());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--benchmark_filter=BM_NewProcessFill"),
                     QStringLiteral("--ratio=%1").arg(BenchSupport::Ratio())});
        child.waitForFinished(-1);
        const QByteArray out = child.readAllStandardOutput();
        const qsizetype at = out.indexOf("new process fill ms: ");
        if (at >= 0) {
            fills.push_back(out.mid(at + 21).split('\n').first().toDouble());
        }
    }
    newProcessFillMs = fills.empty() ? -1 : BenchSupport::Median(fills);
    state.counters["new_process_ms"] = newProcessFillMs;
}

// One fill, the first of its process, for BM_SecondPageFill, which starts the
// process.
void BM_NewProcessFill(benchmark::State& state) {
    Settings settings;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        FillPage(settings);
        std::printf("new process fill ms: %.2f\n", clock.nsecsElapsed() / 1e6);
    }
}

// The processor time `pid` has had, in nanoseconds; negative once it has gone.
qint64 RunTime(qint64 pid) {
    QFile schedstat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!schedstat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return schedstat.readAll().split(' ').first().toLongLong();
}

// Milliseconds from nsxiv's start in thumbnail mode on `files` until it has done
// its work: the last moment its processor time grew before it stood still for half
// a second. Negative when it cannot be run.
double NsxivMs(const QStringList& files, const QString& cache) {
    const QString nsxiv = QStandardPaths::findExecutable(QStringLiteral("nsxiv"));
    if (nsxiv.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY")) {
        return -1;
    }
    const QSize screen = BenchSupport::ScreenPixels();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(nsxiv,
                  QStringList{QStringLiteral("-t"), QStringLiteral("-q"), QStringLiteral("-g"),
                              QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())} +
                      files);
    if (!process.waitForStarted()) {
        return -1;
    }
    qint64 ran = 0;
    qint64 lastChange = 0;
    while (clock.nsecsElapsed() - lastChange < 500000000LL) {
        const qint64 now = RunTime(process.processId());
        if (now < 0) {
            return -1;
        }
        if (now != ran) {
            ran = now;
            lastChange = clock.nsecsElapsed();
        }
        QThread::usleep(500);
    }
    process.kill();
    process.waitForFinished();
    return lastChange / 1e6;
}

// nsxiv on the same photos, its thumbnails cached by a first run; and on one
// small picture, for what its start costs alone.
void BM_NsxivCached(benchmark::State& state) {
    QStringList photos;
    for (int n = 0; n < kPhotoFolders; ++n) {
        photos << PhotoFolders() + QStringLiteral("/Spel%1/foto.jpg").arg(n);
    }
    QTemporaryDir cache;
    const QString small = cache.filePath(QStringLiteral("liten.jpg"));
    BenchSupport::MakePhoto(1, QSize(64, 48)).save(small, "JPG");
    NsxivMs(photos, cache.path());
    NsxivMs({small}, cache.path());
    std::vector<double> runs;
    std::vector<double> starts;
    for (auto _ : state) {
        runs.push_back(NsxivMs(photos, cache.path()));
        starts.push_back(NsxivMs({small}, cache.path()));
    }
    nsxivMs = BenchSupport::Median(runs);
    nsxivStartMs = BenchSupport::Median(starts);
    if (nsxivMs < 0) {
        state.SkipWithError("nsxiv cannot be run here (no X display, or not installed)");
    }
}

// The same ten photos decoded whole, one after the other, then scaled to a tile in
// the screen's pixels.
void BM_FullDecodeThenScale(benchmark::State& state) {
    const QString root = PhotoFolders();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        for (int n = 0; n < kPhotoFolders; ++n) {
            QImageReader reader(root + QStringLiteral("/Spel%1/foto.jpg").arg(n));
            const QImage tile = reader.read().scaled(
                kTileSize * BenchSupport::Ratio(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            benchmark::DoNotOptimize(tile.constBits());
        }
    }
    fullDecodeMs = clock.elapsed() / static_cast<double>(state.iterations());
}

// The walk, letting pending events run after every entry, taking turns with
// `find DIR -type d` so that both meet the same load on the machine; the medians
// are compared.
void BM_WalkBesideFind(benchmark::State& state) {
    const QString root = Library();
    std::vector<double> walks;
    std::vector<double> finds;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        CursorList folders(true);
        FolderWalk::ListDir(root, folders);
        walks.push_back(clock.nsecsElapsed() / 1e6);
        state.SetIterationTime(walks.back() / 1e3);
        if (folders.Count() != 10 + 100 + 10000) {
            state.SkipWithError("the walk missed folders");
        }
        clock.start();
        RunFind(root);
        finds.push_back(clock.nsecsElapsed() / 1e6);
    }
    walkMs = BenchSupport::Median(walks);
    findMs = BenchSupport::Median(finds);
    state.counters["find_ms"] = findMs;
}

// The Qt platform, timing how long the window thread goes between two passes over
// its pending events.
class GapPlatform : public QtPlatform {
public:
    void ProcessMessages() override {
        Passed();
        QtPlatform::ProcessMessages();
        last_.start();
    }
    // Takes the gap since the last pass into account, and gives the longest, in ms.
    double Passed() {
        longest_ = std::max(longest_, last_.nsecsElapsed() / 1e6);
        return longest_;
    }
    void Begin() {
        longest_ = 0;
        last_.start();
    }

private:
    QElapsedTimer last_;
    double longest_ = 0;
};

// Drops the kernel's caches of files and folders, so the walk meets the disk as at
// the first open after a start of the machine; false where that is not allowed.
bool DropCaches() {
    ::sync();
    QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
    return control.open(QIODevice::WriteOnly) && control.write("3\n") == 2;
}

// The longest time the window thread goes without handling events during the walk
// over the library, with its folders in the cache and, where the cache can be
// dropped, read from the disk.
void BM_WalkEventGaps(benchmark::State& state) {
    const QString root = Library();
    Platform& previous = Platform::Get();
    GapPlatform gaps;
    Platform::Set(&gaps);
    std::vector<double> warm;
    std::vector<double> cold;
    for (auto _ : state) {
        for (const bool fromDisk : {false, true}) {
            if (fromDisk && !DropCaches()) {
                continue;
            }
            CursorList folders(true);
            gaps.Begin();
            FolderWalk::ListDir(root, folders);
            (fromDisk ? cold : warm).push_back(gaps.Passed());
        }
    }
    Platform::Set(&previous);
    warmGapMs = *std::max_element(warm.begin(), warm.end());
    coldGapMs = cold.empty() ? -1 : *std::max_element(cold.begin(), cold.end());
    state.counters["warm_ms"] = warmGapMs;
    state.counters["cold_ms"] = coldGapMs;
}

BENCHMARK(BM_FirstPageFill)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SecondPageFill)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NsxivCached)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FullDecodeThenScale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkBesideFind)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_WalkEventGaps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty(kPhotosVariable)) {
        benchmark::RegisterBenchmark("BM_NewProcessFill", BM_NewProcessFill)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    BenchSupport::Run(argc, argv);

    std::printf("Device pixel ratio %g:\n", BenchSupport::Ratio());
    if (fillMs > 0 && fullDecodeMs > 0) {
        std::printf(
            "First page of 9 tiles + look-ahead from 6000x4000 JPEGs: %.0f ms, full decode then "
            "scale %.0f ms: %.1fx faster (target >= 5x)\n",
            fillMs, fullDecodeMs, fullDecodeMs / fillMs);
    }
    if (cachedFillMs > 0) {
        std::printf(
            "The same page from the thumbnail cache: second open %.1f ms, first open of a new "
            "process %.1f ms (target <= %s)\n",
            cachedFillMs, newProcessFillMs, BenchSupport::Ratio() > 1 ? "nsxiv's" : "50 ms");
    }
    if (nsxivMs >= 0) {
        std::printf(
            "nsxiv -t on the same photos with its thumbnail cache, from its start until it waits "
            "for events: %.1f ms (%.1f ms of it is its start, with one small picture); Pomilo's "
            "second open %.2fx and new process %.2fx nsxiv's time\n",
            nsxivMs, nsxivStartMs, cachedFillMs / nsxivMs, newProcessFillMs / nsxivMs);
    } else {
        std::printf("nsxiv not measured (run under tools/with-x.sh with nsxiv installed)\n");
    }
    if (walkMs > 0 && findMs > 0) {
        std::printf(
            "Walk over 10,110 folders, events handled after every entry: %.0f ms, find -type d "
            "%.0f ms (medians, taking turns): %.2fx the time of find (target <= 1)\n",
            walkMs, findMs, walkMs / findMs);
    }
    if (warmGapMs > 0) {
        std::printf(
            "Longest the window thread went without handling events during the walk (worst of "
            "3): %.1f ms with the folders in the cache, %s from the disk; a frame is 16.7 ms "
            "(target <= 16)\n",
            warmGapMs,
            coldGapMs < 0 ? "not measured (the page cache cannot be dropped here)"
                          : QStringLiteral("%1 ms").arg(coldGapMs, 0, 'f', 1).toUtf8().constData());
    }
    return 0;
}
