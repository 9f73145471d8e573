// The overview map's two costly steps beside naive baselines measured in the same
// run: the first page of tiles from camera-sized photos, and the walk over a large
// game library. With --ratio=R the tiles are decoded for a screen of device pixel
// ratio R (--ratio=2: 3840 x 2160 pixels at two to a point).

#include "BenchSupport.h"
#include "library/FolderWalk.h"
#include "overview/OverviewPages.h"
#include "overview/TilePictureViews.h"
#include "platform/CursorList.h"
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
#include <QTemporaryDir>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPhotoFolders = 10;  // nine tiles and the look-ahead
constexpr QSize kPhotoSize(6000, 4000);
constexpr QSize kTileSize(150, 150);

// Milliseconds per run of each benchmark, for the closing comparison.
double fillMs = 0;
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
    static QString root;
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

// The page fill as the overview window runs it, with no picture decoded before.
void BM_FirstPageFill(benchmark::State& state) {
    const QString root = PhotoFolders();
    Settings settings;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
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
        if (!pages.NextEnabled() ||
            tiles[8].Picture().image.size() != kTileSize * BenchSupport::Ratio()) {
            state.SkipWithError("the page did not fill");
        }
    }
    fillMs = clock.elapsed() / static_cast<double>(state.iterations());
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
BENCHMARK(BM_FullDecodeThenScale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkBesideFind)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_WalkEventGaps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    BenchSupport::Run(argc, argv);

    std::printf("Device pixel ratio %g:\n", BenchSupport::Ratio());
    if (fillMs > 0 && fullDecodeMs > 0) {
        std::printf(
            "First page of 9 tiles + look-ahead from 6000x4000 JPEGs: %.0f ms, full decode then "
            "scale %.0f ms: %.1fx faster (target >= 5x)\n",
            fillMs, fullDecodeMs, fullDecodeMs / fillMs);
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
