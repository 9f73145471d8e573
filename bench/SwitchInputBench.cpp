// The inputs of the picture show, on a game of small pictures:
// (a) how soon a gamepad button (SDL's virtual joystick) reaches the window thread,
//     where the play rules take it, after the device changed, median and worst of 200, beside a key
//     press posted through Qt's event queue;
// (b) the work on the user-interface thread (its processor time) for an accepted
//     advance by key, with the acceptance time and the one-press rule on, beside
//     the same advance with both off.

#include "BenchSupport.h"
#include "library/GameLibrary.h"
#include "platform/FileSystem.h"
#include "platform/Gamepads.h"
#include "platform/ImageView.h"
#include "play/frmBildSpel.h"
#include "settings/Settings.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kPresses = 200;

QString GameFolder() {
    static QTemporaryDir dir;
    static const bool written = [] {
        for (int i = 0; i < 4; ++i) {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 90, 200, 200));
            picture.save(QDir(dir.path()).filePath(QStringLiteral("bild%1.bmp").arg(i)), "bmp");
        }
        return true;
    }();
    Q_UNUSED(written);
    return dir.path();
}

// A picture show over the small game, with the options given.
class Show {
public:
    Show(int acceptMs, bool onePerPress) : library_(settings_, preview_) {
        settings_.Adapting().SetNumber(Adapt::AcceptMs, acceptMs);
        settings_.Adapting().SetFlag(Adapt::OnePerPress, onePerPress);
        // The key time of the gate plays no part: each step opens the gate itself.
        FileSystem::SetCurrentDir(GameFolder());
        library_.CurrentDir = GameFolder();
        library_.LoadFiles();
        window_ = std::make_unique<TFormBilder>(library_, settings_);
        window_->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        window_->show();
        QApplication::processEvents();
    }

    TFormBilder& Window() { return *window_; }
    bool Advanced() const { return window_->Rules().InputGate != 1; }
    // Lets events run until the show has advanced, spinning so as to see it at once.
    bool SpinUntilAdvanced(qint64 ms) const {
        QElapsedTimer waited;
        waited.start();
        while (!Advanced()) {
            if (waited.elapsed() > ms) {
                return false;
            }
            QCoreApplication::processEvents();
        }
        return true;
    }

private:
    Settings settings_;
    ImageView preview_;
    GameLibrary library_;
    std::unique_ptr<TFormBilder> window_;
};

double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Median and worst of each latency benchmark, for the lines printed at the end.
std::map<std::string, std::pair<double, double>> latencies;

void Keep(const std::string& name, std::vector<double> samples) {
    const double worst = *std::max_element(samples.begin(), samples.end());
    latencies[name] = {BenchSupport::Median(std::move(samples)), worst};
}

void BM_PadButtonToPlayRules(benchmark::State& state) {
    // Taken before the window takes the service, this receiver hears of each button
    // on the window thread just before the window's input does.
    const std::shared_ptr<Gamepads> pads = Gamepads::Use();
    double arrived = 0;
    bool up = false;
    QObject receiver;
    QObject::connect(pads.get(), &Gamepads::Button, &receiver,
                     [&arrived, &up](const QString&, int, bool down) {
                         if (down) {
                             arrived = NowMs();
                         } else {
                             up = true;
                         }
                     });
    Show show(0, false);
    while (!pads->IsReady()) {
        QCoreApplication::processEvents();
    }
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0, 4, 0);
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    while (pads->Devices().isEmpty()) {
        QCoreApplication::processEvents();
    }
    std::vector<double> samples;
    for (auto _ : state) {
        show.Window().Rules().InputGate = 1;
        const double start = NowMs();
        SDL_JoystickSetVirtualButton(joystick, 0, 1);
        if (!show.SpinUntilAdvanced(2000)) {
            state.SkipWithError("the button never advanced the show");
            break;
        }
        samples.push_back(arrived - start);
        state.SetIterationTime((arrived - start) / 1e3);
        up = false;
        SDL_JoystickSetVirtualButton(joystick, 0, 0);
        while (!up) {
            QCoreApplication::processEvents();
        }
    }
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    if (!samples.empty()) {
        Keep("BM_PadButtonToPlayRules", samples);
    }
}
BENCHMARK(BM_PadButtonToPlayRules)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPresses);

// Sees when a key press is delivered to the window, before the window handles it.
class KeyArrival : public QObject {
public:
    double arrived = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            arrived = NowMs();
        }
        return false;
    }
};

void BM_QtKeyToPlayRules(benchmark::State& state) {
    Show show(0, false);
    KeyArrival arrival;
    show.Window().installEventFilter(&arrival);
    std::vector<double> samples;
    for (auto _ : state) {
        show.Window().Rules().InputGate = 1;
        const double start = NowMs();
        QCoreApplication::postEvent(
            &show.Window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        show.SpinUntilAdvanced(2000);
        samples.push_back(arrival.arrived - start);
        state.SetIterationTime((arrival.arrived - start) / 1e3);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&show.Window(), &release);
    }
    Keep("BM_QtKeyToPlayRules", samples);
}
BENCHMARK(BM_QtKeyToPlayRules)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPresses);

// One accepted advance by a key pressed and let go: the processor time of the
// user-interface thread, whatever it waited for the acceptance time.
void AcceptedAdvance(benchmark::State& state, const char* name, int acceptMs, bool onePerPress) {
    Show show(acceptMs, onePerPress);
    quint64 stamp = 1000;
    std::vector<double> samples;
    for (auto _ : state) {
        show.Window().Rules().InputGate = 1;
        const double start = ThreadCpuMs();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0, 0);
        press.setTimestamp(stamp += 1000);
        QApplication::sendEvent(&show.Window(), &press);
        // The same wait with every option: long enough for the least acceptance time.
        QEventLoop loop;
        QTimer::singleShot(3, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        if (!show.Advanced()) {
            state.SkipWithError("the press did not advance the show");
            break;
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, 36, 0, 0);
        release.setTimestamp(stamp + 500);
        QApplication::sendEvent(&show.Window(), &release);
        const double ms = ThreadCpuMs() - start;
        samples.push_back(ms);
        state.SetIterationTime(ms / 1e3);
    }
    Keep(name, samples);
}

void BM_AdvanceOptionsOff(benchmark::State& state) {
    AcceptedAdvance(state, "BM_AdvanceOptionsOff", 0, false);
}
BENCHMARK(BM_AdvanceOptionsOff)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kPresses);

void BM_AdvanceOnePerPress(benchmark::State& state) {
    AcceptedAdvance(state, "BM_AdvanceOnePerPress", 0, true);
}
BENCHMARK(BM_AdvanceOnePerPress)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kPresses);

// The least acceptance time, so that the wait is short; the work is the same for any.
void BM_AdvanceAcceptMsAndOnePerPress(benchmark::State& state) {
    AcceptedAdvance(state, "BM_AdvanceAcceptMsAndOnePerPress", 1, true);
}
BENCHMARK(BM_AdvanceAcceptMsAndOnePerPress)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kPresses);

const std::pair<double, double>* Latency(const char* name) {
    const auto found = latencies.find(name);
    return found == latencies.end() ? nullptr : &found->second;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::ConsoleReporter reporter;
    BenchSupport::Run(argc, argv, &reporter);
    const auto* pad = Latency("BM_PadButtonToPlayRules");
    const auto* key = Latency("BM_QtKeyToPlayRules");
    if (pad != nullptr && key != nullptr) {
        std::printf(
            "Gamepad button to the play rules: median %.3f ms, worst %.3f ms (target 2 ms); a "
            "key through Qt: median %.3f ms, worst %.3f ms\n",
            pad->first, pad->second, key->first, key->second);
    }
    const auto* off = Latency("BM_AdvanceOptionsOff");
    const auto* one = Latency("BM_AdvanceOnePerPress");
    const auto* both = Latency("BM_AdvanceAcceptMsAndOnePerPress");
    if (off != nullptr && one != nullptr && both != nullptr) {
        std::printf(
            "Accepted advance by key, processor time of the window thread, median: %.1f us with "
            "the options off, %.1f us (%.0f %%) with OnePerPress, %.1f us (%.0f %%) with AcceptMs "
            "and OnePerPress\n",
            off->first * 1e3, one->first * 1e3, 100 * one->first / off->first, both->first * 1e3,
            100 * both->first / off->first);
    }
    benchmark::Shutdown();
    return 0;
}
