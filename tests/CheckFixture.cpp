#include "CheckFixture.h"

#include "WavFixture.h"

#include <QFile>

#include <cstdio>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

QByteArray CheckFixture::Jpeg(int width, int height) {
    QByteArray bytes("\xFF\xD8", 2);
    // Frame header: 8 bits, the size, one component sampled 1 x 1 with table 0.
    bytes += QByteArray("\xFF\xC0\x00\x0B\x08", 5);
    bytes += char(height >> 8);
    bytes += char(height & 0xFF);
    bytes += char(width >> 8);
    bytes += char(width & 0xFF);
    bytes += QByteArray("\x01\x01\x11\x00", 4);
    // One scan of two bytes of coded data, then the end of the picture.
    bytes += QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    bytes += QByteArray("\x12\x34\xFF\xD9", 4);
    return bytes;
}

QByteArray CheckFixture::Bmp(int width, int height) {
    // A file header, an information header of 40 bytes, rows of 24-bit pixels.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    QByteArray bytes(54 + rowBytes * height, '\0');
    auto put = [&bytes](int at, quint32 value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, bytes.size(), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    return bytes;
}

CheckFixture::CheckFixture() {
    const QByteArray picture = Jpeg(640, 480);
    const QByteArray sound = WavFixture::Make({});
    WavFixture::Format longSound;
    longSound.sampleRate = 8000;
    longSound.frames = 31 * 8000;
    temp_.Write("Bra/katt.jpg", picture);
    temp_.Write("Bra/KATT.wav", sound);
    temp_.Write("Bra/none001.wav", sound);
    temp_.MakeDir("Tom");
    // Music for the music player: no game, so neither its format nor its length
    // is a fault.
    temp_.Write("Musik/sang.mp3", "mp3");
    temp_.Write("Musik/lang.wav", WavFixture::Make(longSound));
#ifndef Q_OS_WIN
    // "Äpple" as an old Windows disk wrote it.
    windowsFolder_ = QFile::encodeName(temp_.Path()) + "/\xC4pple";
    const QByteArray& windows = windowsFolder_;
    mkdir(windows.constData(), 0755);
    rename(QFile::encodeName(temp_.Write("katt.jpg", picture)), windows + "/katt.jpg");
    rename(QFile::encodeName(temp_.Write("katt.wav", sound)), windows + "/katt.wav");
#endif

    temp_.Write("Fel/trasig.jpg", picture.left(picture.size() - 3));
    temp_.Write("Fel/trasig.wav", sound);
    temp_.Write("Fel/ljud.jpg", picture);
    temp_.Write("Fel/ljud.wav", "ID3 an MP3 named .wav");
    temp_.Write("Fel/ror.wav", sound);
    temp_.Write("Fel/ensam.jpg", picture);
    temp_.Write("Fel/tyst.wav", sound);
    temp_.Write("Fel/bild.png", "png");
    temp_.Write("Fel/musik.mp3", "mp3");
    temp_.Write("Fel/stor.jpg", Jpeg(8000, 6000));
    temp_.Write("Fel/stor.wav", sound);
    temp_.Write("Fel/lang.jpg", picture);
    temp_.Write("Fel/lang.wav", WavFixture::Make(longSound));
    temp_.Write("Fel/Hund.jpg", picture);
    temp_.Write("Fel/hund.jpg", picture);
    temp_.Write("Fel/hund.wav", sound);
    temp_.Write("Fel/atta.jpg", picture);
    WavFixture::Format eightBits;
    eightBits.bitsPerSample = 8;
    temp_.Write("Fel/atta.wav", WavFixture::Make(eightBits));
#ifndef Q_OS_WIN
    const QByteArray fel = QFile::encodeName(temp_.PathOf("Fel"));
    mkfifo(fel + "/ror.jpg", 0644);
    symlink("finns-inte.jpg", fel + "/borta.jpg");
    symlink("cirkel.jpg", fel + "/cirkel.jpg");
    symlink("..", fel + "/upp");
#endif
}

CheckFixture::~CheckFixture() {
#ifndef Q_OS_WIN
    unlink(windowsFolder_ + "/katt.jpg");
    unlink(windowsFolder_ + "/katt.wav");
    rmdir(windowsFolder_.constData());
#endif
}

QStringList CheckFixture::Expected() {
    return {
        "ERROR Fel/borta.jpg broken-link",
        "ERROR Fel/cirkel.jpg link-loop",
        "ERROR Fel/ljud.wav sound-damaged",
        "ERROR Fel/ror.jpg not-regular",
        "ERROR Fel/trasig.jpg picture-damaged",
        "WARNING Fel/Hund.jpg case-twins",
        "WARNING Fel/atta.wav slow-sound",
        "WARNING Fel/bild.png unlisted-picture-format",
        "WARNING Fel/lang.wav long-sound",
        "WARNING Fel/musik.mp3 unpaired-sound-format",
        "WARNING Fel/stor.jpg large-picture",
        "WARNING Fel/upp link-loop",
        "INFO Fel no-stop-sound",
        "INFO Fel/ensam.jpg picture-without-sound",
        "INFO Fel/tyst.wav sound-without-picture",
        "WARNING Tom empty-folder",
        "INFO \xC3\x84pple name-encoding",
        "INFO \xC3\x84pple no-stop-sound",
    };
}
