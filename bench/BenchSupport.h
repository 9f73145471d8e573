#pragma once

#include <QImage>
#include <QSize>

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

    // Runs the benchmarks named on the command line in a QApplication (off screen
    // unless a display platform is named) with the Qt platform installed, reporting
    // through `reporter` when one is given.
    static void Run(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr);
};
