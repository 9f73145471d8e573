// The picture show on twenty 6000 x 4000 JPEGs, seen on a 1920 x 1080 screen at
// device pixel ratio 1, or at the ratio that --ratio=R asks for (--ratio=2: a
// 3840 x 2160 screen at two pixels to a point, pictures decoded at its pixels):
// (a) the work on the user-interface thread for an accepted advance when the next
//     picture has been decoded ahead, against a naive advance that decodes the
//     whole picture and then scales it;
// (b) decoding one picture at the screen's size in pixels against a full decode;
// (c) opening a show locked for the child against an unlocked one, from its
//     creation until it is on the screen (run with QT_QPA_PLATFORM=xcb in an X
//     server with a window manager, tools/with-x.sh, for the full-screen state and
//     the grabs), and (a) in a locked show against an unlocked one.
// Each figure is printed beside its baseline from the same run.
//
// Run with --write-fixture=FOLDER to only write the twenty pictures there (the
// memory measurement of bench/play_memory.sh uses them).

#include "BenchSupport.h"
#include "library/GameLibrary.h"
#include "platform/DecodeJob.h"
#include "platform/FileSystem.h"
#include "platform/ImageView.h"
#include "play/frmBildSpel.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QWindow>
#include <QtConcurrent>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kPictures = 20;
const QSize kPictureSize(6000, 4000);

QString PictureName(int i) {
    return QStringLiteral("foto%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
}

void WritePhotos(const QString& folder) {
    QDir().mkpath(folder);
    QList<int> seeds;
    for (int i = 0; i < kPictures; ++i) {
        seeds.append(i);
    }
    QtConcurrent::blockingMap(seeds, [&folder](int i) {
        QImageWriter writer(QDir(folder).filePath(PictureName(i)), "jpeg");
        writer.setQuality(90);
        if (!writer.write(BenchSupport::MakePhoto(i, kPictureSize))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(writer.fileName()));
        }
    });
}

// The fixture, written once per run.
QString PhotoFolder() {
    static QTemporaryDir dir;
    static const bool written = [] {
        std::fprintf(stderr, "Writing %d pictures of %d x %d...\n", kPictures, kPictureSize.width(),
                     kPictureSize.height());
        WritePhotos(dir.path());
        return true;
    }();
    Q_UNUSED(written);
    return dir.path();
}

// A picture show over the twenty pictures, at screen size in points; locked for
// the child when asked.
class Show {
public:
    explicit Show(bool locked = false) : preview_(), library_(settings_, preview_) {
        FileSystem::SetCurrentDir(PhotoFolder());
        library_.CurrentDir = PhotoFolder();
        library_.LoadFiles();
        settings_.Adapting().SetFlag(Adapt::Lock, locked);
        Open();
        // Off screen the unlocked window is given the screen's size; on a display
        // both cover the screen as the program makes them.
        if (!locked && QGuiApplication::platformName() == QLatin1String("offscreen")) {
            window_->resize(BenchSupport::kScreen);
        }
        QApplication::processEvents();
        view_ = window_->findChild<ImageView*>(QStringLiteral("Image1"));
    }

    // Makes the window and shows it; returns once it is on the screen.
    void Open() {
        window_ = std::make_unique<TFormBilder>(library_, settings_);
        window_->show();
        while (window_->windowHandle() == nullptr || !window_->windowHandle()->isExposed()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }
    void Close() {
        window_.reset();
        QApplication::processEvents();
    }

    TFormBilder& Window() { return *window_; }
    ImageView& View() { return *view_; }
    GameLibrary& Library() { return library_; }

private:
    Settings settings_;
    ImageView preview_;
    GameLibrary library_;
    std::unique_ptr<TFormBilder> window_;
    ImageView* view_ = nullptr;
};

// A click on the picture, accepted, with the next picture decoded ahead; the
// window drawn. The decoding of the picture after it runs on the worker thread.
// The argument 1 locks the show.
void BM_AdvanceDecodedAhead(benchmark::State& state) {
    Show show(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        // The decoding ahead done, also one that waited for a stopped one to end.
        DecodeJob::Pool().waitForDone();
        QApplication::processEvents();
        DecodeJob::Pool().waitForDone();
        show.Window().Rules().InputGate = 1;
        state.ResumeTiming();
        emit show.View().clicked();
        show.View().repaint();
    }
    state.SetLabel(QStringLiteral("view %1 x %2 points, picture %3 x %4 pixels")
                       .arg(show.View().width())
                       .arg(show.View().height())
                       .arg(show.View().Picture().image.width())
                       .arg(show.View().Picture().image.height())
                       .toStdString());
}
BENCHMARK(BM_AdvanceDecodedAhead)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPictures);

// Opening the show until it is on the screen, unlocked (0) or locked (1).
void BM_OpenShow(benchmark::State& state) {
    Show show(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        show.Close();
        DecodeJob::Pool().waitForDone();
        state.ResumeTiming();
        show.Open();
    }
    // Nothing decodes on past the benchmark.
    show.Close();
    DecodeJob::Pool().waitForDone();
}
BENCHMARK(BM_OpenShow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// The naive advance: the whole picture decoded, then scaled to the view's pixels.
void BM_AdvanceNaive(benchmark::State& state) {
    Show show;
    CursorList& pictures = show.Library().lboxFiles;
    for (auto _ : state) {
        const int next = (pictures.ItemIndex() + 1) % pictures.Count();
        QImageReader reader(pictures.Item(next));
        reader.setAutoTransform(true);
        const QImage full = reader.read();
        const qreal ratio = show.View().devicePixelRatioF();
        QImage scaled =
            full.scaled(show.View().size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        ImageView::Decoded picture;
        picture.path = QDir::current().absoluteFilePath(pictures.Item(next));
        picture.image = scaled;
        picture.pictureSize = full.size();
        show.View().SetDecoded(picture);
        pictures.SetItemIndex(next);
        show.View().repaint();
    }
}
BENCHMARK(BM_AdvanceNaive)->Unit(benchmark::kMillisecond)->Iterations(kPictures);

void BM_DecodeAtScreenSize(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const ImageView::Decoded picture =
            ImageView::DecodeForView(QDir(PhotoFolder()).filePath(PictureName(i++ % kPictures)),
                                     BenchSupport::kScreen, true, true, BenchSupport::Ratio());
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}
BENCHMARK(BM_DecodeAtScreenSize)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DecodeFull(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        QImageReader reader(QDir(PhotoFolder()).filePath(PictureName(i++ % kPictures)));
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DecodeFull)->Unit(benchmark::kMillisecond)->Iterations(10);

// Keeps each benchmark's time for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& args = run.run_name.args;
            times[run.run_name.function_name + (args.empty() ? "" : "/" + args)] =
                run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

void PrintRatio(const RatioReporter& reporter, const char* what, const std::string& figure,
                const std::string& baseline, const char* target) {
    const auto f = reporter.times.find(figure);
    const auto b = reporter.times.find(baseline);
    if (f == reporter.times.end() || b == reporter.times.end()) {
        return;
    }
    std::printf("%s: %.2f ms against %.2f ms, ratio %.1f %% (target %s)\n", what, f->second,
                b->second, 100.0 * f->second / b->second, target);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QLatin1String("--write-fixture="))) {
            QCoreApplication app(argc, argv);
            WritePhotos(argument.section(QLatin1Char('='), 1));
            return 0;
        }
    }
    RatioReporter reporter;
    BenchSupport::Run(argc, argv, &reporter);
    const QSize pixels = BenchSupport::ScreenPixels();
    std::printf("Device pixel ratio %g, screen %d x %d pixels:\n", BenchSupport::Ratio(),
                pixels.width(), pixels.height());
    PrintRatio(reporter, "Accepted advance, next picture decoded ahead, against a naive advance",
               "BM_AdvanceDecodedAhead/0", "BM_AdvanceNaive", "< 5 %");
    PrintRatio(reporter, "Accepted advance in a locked show against an unlocked one",
               "BM_AdvanceDecodedAhead/1", "BM_AdvanceDecodedAhead/0", "about 100 %");
    PrintRatio(reporter, "Opening a locked show against an unlocked one", "BM_OpenShow/1",
               "BM_OpenShow/0", "no more than one frame (16.7 ms) longer");
    PrintRatio(reporter,
               QStringLiteral("Decoding at %1 x %2 against a full decode")
                   .arg(pixels.width())
                   .arg(pixels.height())
                   .toUtf8()
                   .constData(),
               "BM_DecodeAtScreenSize", "BM_DecodeFull", "<= 50 %");
    benchmark::Shutdown();
    return 0;
}
