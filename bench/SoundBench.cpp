// The sound path, beside Qt's sound effect (the way sounds played before) in the
// same run:
// (a) the latency from a request to the first samples handed to the sound server
//     for a short 16-bit WAV, the sound effect's file already loaded;
// (b) the memory that playing a 2 GB WAV takes.
//
// The first samples are seen where the sound output hands them to PulseAudio:
// this program defines pa_stream_write, which the output calls, and passes the
// call on. Needs a sound server (tools/start-audio.sh).

#include "BenchSupport.h"
#include "WavFixture.h"
#include "platform/MediaThread.h"
#include "platform/SoundPlayer.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <dlfcn.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>

namespace {

QElapsedTimer clock_;
std::atomic<qint64> firstWriteNs{-1};

}  // namespace

// The sound server's call that takes samples; notes the time of the first one.
extern "C" int pa_stream_write(void* stream, const void* data, size_t bytes,
                               void (*freeData)(void*), int64_t offset, int seek) {
    using Write = int (*)(void*, const void*, size_t, void (*)(void*), int64_t, int);
    static const auto next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "pa_stream_write"));
    qint64 none = -1;
    firstWriteNs.compare_exchange_strong(none, clock_.nsecsElapsed());
    return next(stream, data, bytes, freeData, offset, seek);
}

namespace {

constexpr qint64 kLongDataBytes = 2000LL * 1024 * 1024;

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// A quarter of a second of 16-bit mono at 22,050 Hz, like a game's sound.
QString ShortWav() {
    static const QString path = [] {
        const QString file = Folder().filePath(QStringLiteral("kort.wav"));
        QFile wav(file);
        wav.open(QIODevice::WriteOnly);
        wav.write(WavFixture::Make({.frames = 22050 / 4}));
        return file;
    }();
    return path;
}

// 2 GB of 16-bit stereo at 44,100 Hz, a sparse file: it takes no room on the disk.
QString LongWav() {
    static const QString path = [] {
        const QString file = Folder().filePath(QStringLiteral("lang.wav"));
        QByteArray header = WavFixture::Make({.channels = 2, .sampleRate = 44100, .frames = 0});
        WavFixture::Put32(header, WavFixture::kDataSizeAt, static_cast<quint32>(kLongDataBytes));
        QFile wav(file);
        wav.open(QIODevice::WriteOnly);
        wav.write(header);
        wav.resize(header.size() + kLongDataBytes);
        return file;
    }();
    return path;
}

double ResidentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    return static_cast<double>(statm.readAll().split(' ').value(1).toLongLong() *
                               sysconf(_SC_PAGESIZE)) /
           (1024 * 1024);
}

// Times each request until the first samples reach the sound server; `prepare`
// runs before each, untimed.
template <typename Request, typename Prepare>
void TimeFirstSamples(benchmark::State& state, Request request, Prepare prepare) {
    for (auto _ : state) {
        QTest::qWait(400);  // the sound before has played out
        if (!prepare()) {
            state.SkipWithError("the sound could not be prepared");
            return;
        }
        firstWriteNs = -1;
        const qint64 start = clock_.nsecsElapsed();
        request();
        if (!QTest::qWaitFor([] { return firstWriteNs >= 0; }, 3000)) {
            state.SkipWithError("no samples reached the sound server: is one running?");
            return;
        }
        state.SetIterationTime((firstWriteNs - start) / 1e9);
    }
}

void BM_FirstSamplesSoundPlayer(benchmark::State& state) {
    SoundPlayer player;
    TimeFirstSamples(
        state, [&player] { player.Play(ShortWav()); }, [] { return true; });
}
BENCHMARK(BM_FirstSamplesSoundPlayer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

void BM_FirstSamplesSoundEffect(benchmark::State& state) {
    // A new effect for every request, its file already in Qt's sample cache: one
    // effect played again and again hands nothing over after a few plays.
    std::unique_ptr<QSoundEffect> effect;
    TimeFirstSamples(
        state, [&effect] { effect->play(); },
        [&effect] {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(ShortWav()));
            return QTest::qWaitFor([&effect] { return effect->status() == QSoundEffect::Ready; },
                                   5000);
        });
}
BENCHMARK(BM_FirstSamplesSoundEffect)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// The most resident memory while the 2 GB WAV plays for two seconds (or, for the
// sound effect, loads), above what the program held before.
template <typename Request, typename Done>
void MeasureMemory(benchmark::State& state, Request request, Done done) {
    for (auto _ : state) {
        const double before = ResidentMb();
        double most = before;
        QElapsedTimer playing;
        playing.start();
        request();
        while (playing.elapsed() < 2000 || !done()) {
            QTest::qWait(20);
            most = std::max(most, ResidentMb());
            if (playing.elapsed() > 60000) {
                break;
            }
        }
        state.counters["MB"] = most - before;
    }
}

void BM_MemoryFor2GbSoundPlayer(benchmark::State& state) {
    SoundPlayer player;
    MeasureMemory(
        state, [&player] { player.Play(LongWav()); }, [] { return true; });
}
BENCHMARK(BM_MemoryFor2GbSoundPlayer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MemoryFor2GbSoundEffect(benchmark::State& state) {
    QSoundEffect effect;
    MeasureMemory(
        state, [&effect] { effect.setSource(QUrl::fromLocalFile(LongWav())); },
        [&effect] { return effect.status() != QSoundEffect::Loading; });
}
BENCHMARK(BM_MemoryFor2GbSoundEffect)->Unit(benchmark::kMillisecond)->Iterations(1);

// Keeps each benchmark's figures for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto mb = run.counters.find("MB");
            figures[run.run_name.function_name] =
                mb != run.counters.end() ? mb->second.value : run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> figures;
};

void PrintRatio(const RatioReporter& reporter, const char* what, const char* unit,
                const std::string& figure, const std::string& baseline) {
    const auto f = reporter.figures.find(figure);
    const auto b = reporter.figures.find(baseline);
    if (f == reporter.figures.end() || b == reporter.figures.end()) {
        return;
    }
    std::printf("%s: %.2f %s against %.2f %s, ratio %.1f %%\n", what, f->second, unit, b->second,
                unit, b->second > 0 ? 100.0 * f->second / b->second : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    clock_.start();
    RatioReporter reporter;
    BenchSupport::Run(argc, argv, &reporter);
    PrintRatio(reporter, "Request to first samples, sound player against the sound effect", "ms",
               "BM_FirstSamplesSoundPlayer", "BM_FirstSamplesSoundEffect");
    PrintRatio(reporter, "Memory playing a 2 GB WAV, sound player against the sound effect", "MB",
               "BM_MemoryFor2GbSoundPlayer", "BM_MemoryFor2GbSoundEffect");
    Folder().remove();
    MediaThread::Exit(0);
}
