// Sound files as users bring them, made here with the encoders of the test machine
// from a tone, and decoded as the game maker imports them.

#include "TempFolder.h"
#include "ToneFixture.h"
#include "maker/QtSoundDecoder.h"

#include <gtest/gtest.h>
#include <QProcess>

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

        const SoundDecoder::Pcm pcm = QtSoundDecoder().Decode(c.file);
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
