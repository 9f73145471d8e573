// Recording from the sound server of the test run (tools/start-audio.sh): a null
// sink of the test's own and a microphone that hears it, the default source while
// the test runs, so that the recording holds what plays into that sink and nothing
// that other tests play meanwhile.

#include "TempFolder.h"
#include "ToneFixture.h"
#include "Watchdog.h"
#include "maker/QtSoundInput.h"
#include "maker/SoundShaper.h"
#include "platform/Failure.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;

namespace {

// What `pactl` prints, or nothing when it fails (also when no server answers).
std::optional<QString> Pactl(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool ServerAnswers() {
    return Pactl({QStringLiteral("info")}).has_value();
}

// A null sink and a microphone that hears it, the default source while this lives;
// the default source of before comes back after. (The sink's own monitor will not
// do: Qt Multimedia lists no monitor as a microphone.)
class MonitorSource {
public:
    MonitorSource()
        : sink_(QStringLiteral("pomilo_recorder_%1").arg(QCoreApplication::applicationPid())) {
        previous_ = Pactl({QStringLiteral("get-default-source")}).value_or(QString());
        const QString microphone = sink_ + QStringLiteral("_mic");
        for (const QStringList& module :
             {QStringList{QStringLiteral("module-null-sink"), QStringLiteral("sink_name=") + sink_},
              QStringList{QStringLiteral("module-remap-source"),
                          QStringLiteral("master=%1.monitor").arg(sink_),
                          QStringLiteral("source_name=") + microphone}}) {
            if (const auto loaded = Pactl(QStringList{QStringLiteral("load-module")} + module)) {
                modules_.prepend(*loaded);
            }
        }
        ready_ = modules_.size() == 2 &&
                 Pactl({QStringLiteral("set-default-source"), microphone}).has_value();
    }
    ~MonitorSource() {
        if (!previous_.isEmpty()) {
            Pactl({QStringLiteral("set-default-source"), previous_});
        }
        for (const QString& module : modules_) {
            Pactl({QStringLiteral("unload-module"), module});
        }
    }
    const QString& Sink() const { return sink_; }
    bool Ready() const { return ready_; }

private:
    QString sink_;
    QString previous_;
    QStringList modules_;  // the last loaded first
    bool ready_ = false;
};

float Loudest(const std::vector<float>& samples) {
    float loudest = 0;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
}

}  // namespace

TEST(SoundInputTest, RecordsTheTonePlayedIntoTheMicrophoneWithItsLevel) {
    if (!ServerAnswers()) {
        GTEST_SKIP() << "no sound server answers (tools/start-audio.sh starts one)";
    }
    MonitorSource monitor;
    ASSERT_TRUE(monitor.Ready()) << "no null sink could be made the default source";
    TempFolder folder;
    // The sink's monitor hands over nothing while nothing plays, and drops the
    // first moment of what begins to play: silence comes first.
    const QString tone =
        folder.Write(QStringLiteral("ton.wav"), ToneFixture::Wav(440, 1.0, 0.5, 0.5));
    Watchdog watchdog("recording a tone", 30s);

    QtSoundInput input;
    EXPECT_EQ(input.Missing(), QString());
    ASSERT_NO_THROW(input.Start());
    QProcess play;
    play.start(QStringLiteral("paplay"), {QStringLiteral("--device=") + monitor.Sink(), tone});
    // The level as the window's meter reads it, every 50 ms while the tone plays.
    float meter = 0;
    while (play.state() != QProcess::NotRunning) {
        QTest::qWait(50);
        meter = std::max(meter, input.TakeLevel());
    }
    ASSERT_EQ(play.exitCode(), 0) << play.readAllStandardError().toStdString();
    QTest::qWait(300);  // the end of the tone reaches the microphone
    input.TakeLevel();
    QTest::qWait(200);
    const float afterTone = input.TakeLevel();
    const SoundDecoder::Pcm pcm = input.Stop();

    EXPECT_NEAR(meter, 0.5, 0.03);
    EXPECT_LT(afterTone, 0.01) << "the level is not the loudest since the last reading";
    ASSERT_EQ(pcm.channels, 1);
    ASSERT_EQ(pcm.rate, 44100);
    // The written sound is the whole second of tone, its silence trimmed away.
    const std::vector<qint16> written =
        ToneFixture::Samples(SoundShaper::ToWav(pcm.samples, pcm.channels, pcm.rate));
    EXPECT_NEAR(written.size(), 44100.0, 44100 * 0.02);
    const double hz = ToneFixture::Frequency(written, SoundShaper::kRate);
    EXPECT_NEAR(hz, 440.0, 440 * 0.02);
    std::printf("recorded tone: %.3f Hz, %.3f s\n", hz, written.size() / 44100.0);

    // A new recording holds only what was heard since it started (with nothing
    // playing, the sink's monitor may hand over nothing at all).
    ASSERT_NO_THROW(input.Start());
    QTest::qWait(300);
    const SoundDecoder::Pcm second = input.Stop();
    EXPECT_LT(second.samples.size(), 44100 * 1.0);
    EXPECT_LT(Loudest(second.samples), 0.01);
    EXPECT_EQ(input.TakeLevel(), 0.0f);
    EXPECT_TRUE(input.Stop().samples.empty());
}

// Run without a sound server by its own test entry (PULSE_SERVER names none).
TEST(SoundInputTest, WithoutASoundServerThereIsNoMicrophone) {
    if (ServerAnswers()) {
        GTEST_SKIP() << "a sound server answers; the no_server entry runs this without one";
    }
    const QString noMicrophone =
        QStringLiteral("Ingen mikrofon hittades. Anslut en mikrofon för att spela in.");
    QtSoundInput input;
    EXPECT_EQ(input.Missing(), noMicrophone);
    try {
        input.Start();
        ADD_FAILURE() << "a recording started without a microphone";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Message(), noMicrophone);
    }
    EXPECT_TRUE(input.Stop().samples.empty());
}
