#include "BenchSupport.h"

#include "platform/Platform.h"
#include "platform/QtPlatform.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

QImage BenchSupport::MakePhoto(int seed, QSize size) {
    QRandomGenerator random(static_cast<quint32>(seed) + 1);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    auto colour = [&random] {
        return QColor(random.bounded(256), random.bounded(256), random.bounded(256));
    };
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, colour());
    sky.setColorAt(1, colour());
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 160; ++i) {
        const QPointF centre(random.bounded(size.width()), random.bounded(size.height()));
        const qreal radius = 40 + random.bounded(size.width() / 8);
        QRadialGradient shade(centre, radius);
        shade.setColorAt(0, colour());
        shade.setColorAt(1, colour());
        painter.setBrush(shade);
        painter.setPen(QPen(colour(), 1 + random.bounded(12)));
        painter.drawEllipse(centre, radius, radius * (0.4 + random.bounded(1.2)));
    }
    // Grain: a tile of faint noise over the whole picture.
    QImage grain(256, 256, QImage::Format_ARGB32);
    for (int y = 0; y < grain.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grain.scanLine(y));
        for (int x = 0; x < grain.width(); ++x) {
            const int v = random.bounded(256);
            line[x] = qRgba(v, v, v, 18);
        }
    }
    painter.fillRect(image.rect(), QBrush(grain));
    return image;
}

double BenchSupport::Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void BenchSupport::RunQuietly(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    process.waitForFinished(-1);
}

double BenchSupport::PeakMemoryMb(std::vector<QByteArray> arguments, int status) {
    std::vector<char*> argv;
    for (QByteArray& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int ended = 0;
    rusage usage{};
    wait4(child, &ended, 0, &usage);
    if (!WIFEXITED(ended) || WEXITSTATUS(ended) != status) {
        return -1;
    }
    return usage.ru_maxrss / 1024.0;
}

namespace {

qreal ratio = 1;

// Takes "--ratio=R" out of the arguments; R, or 1 when it is not given.
qreal TakeRatio(int& argc, char** argv) {
    qreal taken = 1;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--ratio=")) {
            bool ok = false;
            taken = argument.mid(8).toDouble(&ok);
            if (!ok || taken < 1) {
                std::fprintf(stderr, "--ratio wants a number of at least 1\n");
                std::exit(2);
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return taken;
}

}  // namespace

qreal BenchSupport::Ratio() {
    return ratio;
}

QSize BenchSupport::ScreenPixels() {
    return kScreen * ratio;
}

void BenchSupport::Run(int argc, char** argv, benchmark::BenchmarkReporter* reporter) {
    ratio = TakeRatio(argc, argv);
    // The off-screen platform's screen, in pixels, from a file of its own; the scale
    // factor makes points of them, as on a high-density laptop.
    QTemporaryFile screen(QDir::tempPath() + QStringLiteral("/pomilo-screen-XXXXXX.json"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screen.open()) {
        const QSize pixels = ScreenPixels();
        screen.write(QStringLiteral("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, "
                                    "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                                    "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
                         .arg(pixels.width())
                         .arg(pixels.height())
                         .toUtf8());
        screen.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
    QApplication app(argc, argv);
    ratio = app.devicePixelRatio();
    QtPlatform platform;
    Platform::Set(&platform);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
}
