#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <vector>

namespace benchmark {
class BenchmarkReporter;
}

// What the benchmarks share: camera-like test pictures, and the set-up that runs
// the benchmarks in an application with the program's platform.
class BenchSupport {
public:
    // A picture with the large smooth areas, edges and fine grain of a photo, so
    // that it compresses as one does; the same seed gives the same picture.
    static QImage MakePhoto(int seed, QSize size);

    // The middle one of `samples`.
    static double Median(std::vector<double> samples);

    // Runs a program to its end, its output thrown away.
    static void RunQuietly(const QString& program, const QStringList& arguments);

    // Runs a program (`arguments` hold its path first) to its end, its output thrown
    // away, and returns its peak memory in MB; negative when it did not exit with
    // `status`.
    static double PeakMemoryMb(std::vector<QByteArray> arguments, int status = 0);

    // Runs the benchmarks named on the command line in a QApplication (off screen
    // unless a display platform is named) with the Qt platform installed, reporting
    // through `reporter` when one is given. Off screen, the screen is kScreen points
    // at the device pixel ratio that "--ratio=R" asks for (1 unless asked): with
    // --ratio=2, 3840 x 2160 pixels at two to a point.
    static void Run(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr);

    // The screen of the benchmarks, in points.
    static constexpr QSize kScreen{1920, 1080};
    // The device pixel ratio the benchmarks run at, and their screen in pixels, for
    // the figures printed (once the application has run).
    static qreal Ratio();
    static QSize ScreenPixels();
};
