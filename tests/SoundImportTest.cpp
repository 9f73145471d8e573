// Sound files as users bring them, made here with the encoders of the test machine
// from a tone, and decoded as the game maker imports them.

#include "TempFolder.h"
#include "ToneFixture.h"
#include "maker/QtSoundDecoder.h"
#include "maker/SoundTooLong.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>
#include <QProcess>

namespace {

// A WAV file of `seconds` of a tone made with sox, small at 8,000 samples a second
// in 8 bits.
QString LongWav(const TempFolder& folder, const QString& name, int seconds) {
    const QString path = folder.PathOf(name);
    QProcess sox;
    sox.start(QStringLiteral("sox"), {"-n", "-r", "8000", "-b", "8", "-c", "1", path, "synth",
                                      QString::number(seconds), "sine", "440"});
    EXPECT_TRUE(sox.waitForFinished(60000) && sox.exitCode() == 0)
        << sox.readAllStandardError().toStdString();
    return path;
}

}  // namespace

TEST(SoundImportTest, DecodesMp3AndM4aToTheirToneAndLength) {
    TempFolder folder;
    const QString wav = folder.Write(QStringLiteral("ton.wav"), ToneFixture::Wav(440, 1.0, 0.5));
    const QString mp3 = folder.PathOf(QStringLiteral("ton.mp3"));
    const QString m4a = folder.PathOf(QStringLiteral("ton.m4a"));
    const struct {
        QString file;
        QString program;
        QStringList arguments;
    } cases[] = {
        {mp3, QStringLiteral("sox"), {wav, mp3}},
        {m4a, QStringLiteral("gst-launch-1.0"),
         QStringLiteral("-q filesrc location=%1 ! wavparse ! audioconvert ! avenc_aac ! mp4mux ! "
                        "filesink location=%2")
             .arg(wav, m4a)
             .split(QLatin1Char(' '))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QProcess encoder;
        encoder.start(c.program, c.arguments);
        ASSERT_TRUE(encoder.waitForFinished(30000) && encoder.exitCode() == 0)
            << encoder.readAllStandardError().toStdString();

        const SoundDecoder::Pcm pcm = QtSoundDecoder().Decode(c.file, {});
        ASSERT_GT(pcm.channels, 0);
        ASSERT_GT(pcm.rate, 0);
        std::vector<float> first;  // the first channel
        for (size_t i = 0; i < pcm.samples.size(); i += pcm.channels) {
            first.push_back(pcm.samples[i]);
        }
        const double seconds = double(first.size()) / pcm.rate;
        const double hz = ToneFixture::Frequency(first, pcm.rate);
        // The encoders add a few frames of their own at either end.
        EXPECT_NEAR(seconds, 1.0, 0.06);
        EXPECT_NEAR(hz, 440.0, 440 * 0.02);
        std::printf("%s: %.3f Hz, %.3f s\n", qPrintable(c.file), hz, seconds);
    }
}

TEST(SoundImportTest, ASoundLongerThanTheLimitIsRefusedNamingItsLengthAndTheLimit) {
    TempFolder folder;
    const QString path = LongWav(folder, QStringLiteral("lång.wav"), 10 * 60 + 5);
    SoundDecoder::Watch watch;
    double told = 0;
    watch.progress = [&told](double part) { told = part; };
    try {
        QtSoundDecoder().Decode(path, watch);
        ADD_FAILURE() << "a sound of 10 min 5 s was taken";
    } catch (const SoundTooLong& tooLong) {
        EXPECT_EQ(tooLong.Message(),
                  QStringLiteral("Ljudet \"%1\" är 10 min 5 s långt, men ett ljud till en bild får "
                                 "vara högst 10 min. Klipp ut den del som ska höras i ett "
                                 "ljudprogram och välj den i stället.")
                      .arg(path));
        EXPECT_EQ(tooLong.English(),
                  QStringLiteral("\"%1\" lasts 10 min 5 s; a picture's sound may last 10 min at "
                                 "most. Cut out the part to be heard with a sound editor.")
                      .arg(path));
    }
    // Refused by the length its header tells, before most of it was decoded.
    EXPECT_LT(told, 0.5);
}

TEST(SoundImportTest, DecodingTellsItsProgressAndEndsAtOnceWhenStopped) {
    TempFolder folder;
    const QString path = LongWav(folder, QStringLiteral("ton.wav"), 60);
    std::vector<double> parts;
    SoundDecoder::Watch watch;
    watch.progress = [&parts](double part) { parts.push_back(part); };
    const SoundDecoder::Pcm pcm = QtSoundDecoder().Decode(path, watch);
    EXPECT_NEAR(double(pcm.samples.size()) / pcm.rate, 60.0, 0.1);
    ASSERT_GT(parts.size(), 10u);
    EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end()));
    EXPECT_GT(parts.back(), 0.98);

    // Stopped at the first report: no samples, and nothing more decoded.
    std::stop_source stop;
    watch.stop = stop.get_token();
    parts.clear();
    watch.progress = [&](double part) {
        parts.push_back(part);
        stop.request_stop();
    };
    EXPECT_TRUE(QtSoundDecoder().Decode(path, watch).samples.empty());
    ASSERT_GE(parts.size(), 1u);
    EXPECT_LT(parts.back(), 0.5);
}

// A name that holds no file, or holds what is no regular file, is said to be so.
TEST(SoundImportTest, WhatIsNoRegularFileIsNamedAsSuch) {
    TempFolder folder;
    const QString pipe = folder.PathOf(QStringLiteral("rör.wav"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = folder.PathOf(QStringLiteral("noll.mp3"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString gone = folder.PathOf(QStringLiteral("borta.wav"));
    const struct {
        QString path;
        const char* why;
    } cases[] = {{pipe, "det är ingen vanlig fil"},
                 {zero, "det är ingen vanlig fil"},
                 {gone, "filen finns inte"}};
    for (const auto& c : cases) {
        try {
            QtSoundDecoder().Decode(c.path, {});
            ADD_FAILURE() << c.path.toStdString() << " was decoded";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message(), QStringLiteral("Ljudet \"%1\" kunde inte läsas (%2).")
                                             .arg(c.path, QString::fromUtf8(c.why)));
        }
    }
}
