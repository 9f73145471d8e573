// The game maker beside its baselines, measured in the same run:
// - adding 50 phone photos (12 MP JPEG with rotation tags) beside ImageMagick's
//   `convert -auto-orient -resize 1920x1080> -quality 90` run on them one after
//   another;
// - the peak memory of `pomilo --make-game` adding 50 photos of 24 MP;
// - the peak memory and time of `pomilo --make-game` adding 10 HEIC photos of 12 MP,
//   beside ImageMagick's peak converting one of them;
// - the time from a stopped 10-second recording to its sound written, trimmed and
//   normalised;
// - a sound file of 1, 4 and 20 minutes (48 kHz stereo, with silence at both ends)
//   turned into a game sound (decoded, trimmed, normalised, written) beside sox doing
//   the same to the same file, the maker's length limit set aside.

#include "BenchSupport.h"
#include "ExifFixture.h"
#include "maker/PictureConverter.h"
#include "maker/QtSoundDecoder.h"
#include "maker/SoundShaper.h"

#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr int kPhotos = 50;

double makerMs = 0;
double convertMs = 0;
double peakMb = 0;
double heicPeakMb = 0;
double heicMs = 0;
double heicMagickMb = 0;
constexpr int kHeicPhotos = 10;
double soundMs = 0;

// The minutes of the long sounds, with the figures of each.
constexpr int kSoundMinutes[] = {1, 4, 20};
struct LongSound {
    double oursMs = 0;
    double soxMs = 0;
};
std::map<int, LongSound> longSounds;

// `kPhotos` phone photos of `size` in `dir`, tagged with the orientations a phone
// writes; five different pictures, each file of its own.
QStringList Photos(const QTemporaryDir& dir, QSize size) {
    QStringList paths;
    QByteArray plain[5];
    for (int i = 0; i < 5; ++i) {
        QBuffer buffer(&plain[i]);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(92);
        writer.write(BenchSupport::MakePhoto(i, size));
    }
    const int orientations[] = {6, 1, 8, 3, 6};
    for (int i = 0; i < kPhotos; ++i) {
        const QString path = dir.filePath(QStringLiteral("IMG_%1.jpg").arg(1000 + i));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(ExifFixture::WithOrientation(plain[i % 5], orientations[i % 5]));
        paths.append(path);
    }
    return paths;
}

void BM_AddPhotosBesideConvert(benchmark::State& state) {
    QTemporaryDir dir;
    const QStringList photos = Photos(dir, {4000, 3000});
    QTemporaryDir out;
    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        PictureConverter converter(photos);
        qint64 bytes = 0;
        for (std::vector<PictureConverter::Result> batch; !(batch = converter.Take()).empty();) {
            for (const PictureConverter::Result& result : batch) {
                bytes += result.jpeg.size();
            }
        }
        benchmark::DoNotOptimize(bytes);
        ours.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        for (const QString& photo : photos) {
            BenchSupport::RunQuietly(QStringLiteral("convert"),
                                     {photo, "-auto-orient", "-resize", "1920x1080>", "-quality",
                                      "90", out.filePath(QFileInfo(photo).fileName())});
        }
        theirs.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ours.back() / 1000);
    }
    makerMs = BenchSupport::Median(ours);
    convertMs = BenchSupport::Median(theirs);
}

// The command line adds the photos as the maker does; its peak is that of the
// process that does nothing else.
void BM_PeakMemoryOf24MpPhotos(benchmark::State& state) {
    QTemporaryDir dir;
    const QStringList photos = Photos(dir, {6000, 4000});
    for (auto _ : state) {
        const QByteArray game = QFile::encodeName(dir.filePath(QStringLiteral("Spel")));
        QDir(dir.filePath(QStringLiteral("Spel"))).removeRecursively();
        std::vector<QByteArray> arguments = {POMILO_PROGRAM, "--make-game", game};
        for (const QString& photo : photos) {
            arguments.push_back(QFile::encodeName(photo));
        }
        QElapsedTimer timer;
        timer.start();
        const double peak = BenchSupport::PeakMemoryMb(arguments);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (peak < 0) {
            state.SkipWithError("pomilo --make-game failed");
            return;
        }
        peakMb = std::max(peakMb, peak);
    }
}

// A 10-second recording at 48 kHz in two channels, with a second of silence at
// each end, shaped and written.
// HEIC photos of 12 MP as a phone takes them, made by ImageMagick from one photo
// (which takes a while), each a file of its own.
QStringList HeicPhotos(const QTemporaryDir& dir) {
    const QString jpeg = dir.filePath(QStringLiteral("foto.jpg"));
    BenchSupport::MakePhoto(3, QSize(4000, 3000)).save(jpeg, "JPG", 95);
    const QString first = dir.filePath(QStringLiteral("IMG_2000.HEIC"));
    BenchSupport::RunQuietly(QStringLiteral("convert"),
                             {jpeg, QStringLiteral("-quality"), QStringLiteral("80"), first});
    QStringList paths{first};
    for (int i = 1; i < kHeicPhotos; ++i) {
        paths.append(dir.filePath(QStringLiteral("IMG_%1.HEIC").arg(2000 + i)));
        QFile::copy(first, paths.back());
    }
    return QFileInfo(first).size() > 0 ? paths : QStringList();
}

// The command line adds the HEIC photos; ImageMagick's convert turns one of them
// into a game picture.
void BM_PeakMemoryOf12MpHeic(benchmark::State& state) {
    QTemporaryDir dir;
    const QStringList photos = HeicPhotos(dir);
    if (photos.isEmpty()) {
        state.SkipWithError("ImageMagick cannot write HEIC here");
        return;
    }
    std::vector<double> times;
    std::vector<double> peaks;
    for (auto _ : state) {
        QDir(dir.filePath(QStringLiteral("Spel"))).removeRecursively();
        std::vector<QByteArray> arguments = {
            POMILO_PROGRAM, "--make-game", QFile::encodeName(dir.filePath(QStringLiteral("Spel")))};
        for (const QString& photo : photos) {
            arguments.push_back(QFile::encodeName(photo));
        }
        QElapsedTimer timer;
        timer.start();
        peaks.push_back(BenchSupport::PeakMemoryMb(arguments));
        times.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(times.back() / 1e3);
        if (peaks.back() < 0) {
            state.SkipWithError("pomilo --make-game failed");
            return;
        }
    }
    heicPeakMb = *std::max_element(peaks.begin(), peaks.end());
    heicMs = BenchSupport::Median(times);
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    heicMagickMb =
        BenchSupport::PeakMemoryMb({QFile::encodeName(convert), QFile::encodeName(photos.first()),
                                    "-auto-orient", "-resize", "1920x1080>", "-quality", "90",
                                    QFile::encodeName(dir.filePath(QStringLiteral("ut.jpg")))});
}

void BM_SoundOfA10SecondRecording(benchmark::State& state) {
    std::vector<float> samples;
    for (int i = 0; i < 48000 * 10; ++i) {
        const bool voice = i >= 48000 && i < 48000 * 9;
        const float x = voice ? 0.4f * std::sin(i * 0.05f) * std::sin(i * 0.0003f) : 0.001f;
        samples.insert(samples.end(), {x, x});
    }
    QTemporaryDir dir;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QFile file(dir.filePath(QStringLiteral("01 Hund.wav")));
        file.open(QIODevice::WriteOnly);
        file.write(SoundShaper::ToWav(samples, 2, 48000));
        file.close();
        times.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(times.back() / 1000);
    }
    soundMs = BenchSupport::Median(times);
}

// A sound file of `minutes`, as a long voice recording: two tones beating, a second
// of silence at each end.
void BM_LongSoundBesideSox(benchmark::State& state) {
    const int minutes = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.wav"));
    const QString theirs = dir.filePath(QStringLiteral("sox.wav"));
    BenchSupport::RunQuietly(QStringLiteral("sox"),
                             {"-n",   "-r",  "48000", "-c",    "2",
                              "-b",   "16",  in,      "synth", QString::number(minutes * 60 - 2),
                              "sine", "300", "sine",  "450",   "tremolo",
                              "4",    "60",  "vol",   "0.5",   "pad",
                              "1",    "1"});
    std::vector<double> ours;
    std::vector<double> sox;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        SoundDecoder::Watch watch;
        watch.longestSeconds = 0;
        const SoundDecoder::Pcm pcm = QtSoundDecoder().Decode(in, watch);
        QFile file(dir.filePath(QStringLiteral("ours.wav")));
        file.open(QIODevice::WriteOnly);
        file.write(SoundShaper::ToWav(pcm.samples, pcm.channels, pcm.rate));
        file.close();
        ours.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ours.back() / 1000);

        timer.restart();
        BenchSupport::RunQuietly(
            QStringLiteral("sox"),
            QStringLiteral("%1 -r 44100 -c 1 -b 16 %2 silence 1 0.05 0.5% reverse silence 1 0.05 "
                           "0.5% reverse norm -1")
                .arg(in, theirs)
                .split(QLatin1Char(' ')));
        sox.push_back(timer.nsecsElapsed() / 1e6);
    }
    longSounds[minutes] = {BenchSupport::Median(ours), BenchSupport::Median(sox)};
}

BENCHMARK(BM_AddPhotosBesideConvert)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PeakMemoryOf24MpPhotos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_PeakMemoryOf12MpHeic)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SoundOfA10SecondRecording)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);
BENCHMARK(BM_LongSoundBesideSox)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Arg(kSoundMinutes[0])
    ->Arg(kSoundMinutes[1])
    ->Arg(kSoundMinutes[2]);

}  // namespace

int main(int argc, char** argv) {
    BenchSupport::Run(argc, argv);
    if (makerMs > 0 && convertMs > 0) {
        std::printf(
            "Adding %d phone photos (12 MP JPEG, rotation tags): %.0f ms, ImageMagick convert one "
            "after another %.0f ms (medians): %.2fx the time of convert (target <= 0.35)\n",
            kPhotos, makerMs, convertMs, makerMs / convertMs);
    }
    if (peakMb > 0) {
        std::printf(
            "Peak memory of pomilo --make-game adding %d photos of 24 MP: %.0f MB (target < 400)\n",
            kPhotos, peakMb);
    }
    if (heicPeakMb > 0) {
        std::printf(
            "pomilo --make-game adding %d HEIC photos of 12 MP: peak %.0f MB (target < 400), %.0f "
            "ms (median); ImageMagick convert on one of them: peak %.0f MB\n",
            kHeicPhotos, heicPeakMb, heicMs, heicMagickMb);
    }
    if (soundMs > 0) {
        std::printf(
            "Sound of a 10-second recording written, trimmed and normalised: %.1f ms (median; "
            "target <= 100)\n",
            soundMs);
    }
    for (const auto& [minutes, sound] : longSounds) {
        std::printf(
            "Sound file of %d min turned into a game sound: %.0f ms, sox %.0f ms (medians): "
            "%.2fx the time of sox (target for 20 min: <= 3000 ms and <= 1.5x)\n",
            minutes, sound.oursMs, sound.soxMs, sound.oursMs / sound.soxMs);
    }
    return 0;
}
