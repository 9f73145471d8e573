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
#include "settings/Settings.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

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

BENCHMARK(BM_FirstPageFill)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FullDecodeThenScale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkBesideFind)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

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
    return 0;
}
