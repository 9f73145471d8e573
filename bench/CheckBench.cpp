// The library check over a large game library beside a naive baseline measured in
// the same run: `find DIR -type f -exec head -c 64 {} +`, which opens every file
// and reads its first bytes, as the default check must at least do.

#include "BenchSupport.h"
#include "check/FullDecode.h"
#include "check/LibraryCheck.h"

#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kGames = 1000;
constexpr int kEach = 10;  // pictures, and as many sounds

double checkMs = 0;
double headMs = 0;
double deepMs = 0;
double deepCpuMs = 0;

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
    const LibraryCheck::Result result = LibraryCheck(Library(), decode).Run();
    times.push_back(clock.nsecsElapsed() / 1e6);
    state.SetIterationTime(times.back() / 1e3);
    if (result.files != kGames * kEach * 2 || !result.findings.empty()) {
        state.SkipWithError("the check did not see the library as made");
    }
}

// The default check, taking turns with the baseline so that both meet the same
// load on the machine; the medians are compared.
void BM_CheckBesideHead(benchmark::State& state) {
    const QString root = Library();
    std::vector<double> checks;
    std::vector<double> heads;
    for (auto _ : state) {
        TimeCheck(state, {}, checks);
        QElapsedTimer clock;
        clock.start();
        RunHead(root);
        heads.push_back(clock.nsecsElapsed() / 1e6);
    }
    checkMs = BenchSupport::Median(checks);
    headMs = BenchSupport::Median(heads);
    state.counters["head_ms"] = headMs;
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
}

BENCHMARK(BM_CheckBesideHead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_DeepCheck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    BenchSupport::Run(argc, argv);

    if (checkMs > 0 && headMs > 0) {
        std::printf(
            "Check of 1,000 game folders of 10 pictures and 10 sounds, warm: %.0f ms, find "
            "-exec head -c 64 %.0f ms (medians, taking turns): %.2fx the time of find (target "
            "<= 3)\n",
            checkMs, headMs, checkMs / headMs);
    }
    if (deepMs > 0) {
        std::printf(
            "Deep check of the same library: %.0f ms, %.0f ms of processor time: %.2f "
            "cores busy\n",
            deepMs, deepCpuMs, deepCpuMs / deepMs);
    }
    return 0;
}
