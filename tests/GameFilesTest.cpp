#include "library/GameFiles.h"

#include <gtest/gtest.h>

using Kind = GameFiles::Kind;

TEST(GameFiles, ThePlayerPairsByItsOwnRule) {
    struct Case {
        const char* picture;
        const char* sound;
        bool pairs;
    };
    const Case cases[] = {
        {"Bild1.JPG", "bild1.wav", true},
        {"Hund.BMP", "hund.wav", true},
        {"01 Hund.jpg", "01 hund.wav", true},
        {"Ägg.jpg", "Ägg.wav", true},
        // The first "jpg" of a name that holds ".jpg" becomes "wav", wherever it is.
        {"01 jpgbild.jpg", "01 wavbild.jpg", false},
        {"foto.jpg.bmp", "foto.wav.bmp", false},
        // Else the first "bmp".
        {"01 bmp-bild.bmp", "01 wav-bild.bmp", false},
        {"bmp-bild.jpg", "bmp-bild.wav", true},
        {"utan", "utan", false},
    };
    for (const Case& c : cases) {
        const QString picture = QString::fromUtf8(c.picture);
        EXPECT_EQ(GameFiles::SoundOf(picture), QString::fromUtf8(c.sound)) << c.picture;
        EXPECT_EQ(GameFiles::SoundOf(picture).compare(GameFiles::SoundFileOf(picture),
                                                      Qt::CaseInsensitive),
                  0)
            << c.picture;
        EXPECT_EQ(GameFiles::Pairs(picture), c.pairs) << c.picture;
    }
    EXPECT_EQ(GameFiles::SoundFileOf(QStringLiteral("01 Hund.JPG")), QStringLiteral("01 Hund.wav"));
}

TEST(GameFiles, APairingTitleAlwaysPairs) {
    struct Case {
        const char* title;
        const char* extension;
        const char* safe;
    };
    const Case cases[] = {
        {"Hund", ".jpg", "Hund"},
        {"jpgbild", ".jpg", "jpegbild"},
        {"Min JPG-bild", ".jpg", "Min jpeg-bild"},
        {"bmp-bild", ".jpg", "bmp-bild"},
        {"bmp-bild", ".bmp", "bitmap-bild"},
        {"foto.jpg", ".bmp", "foto.jpeg"},
        {"jpgbild", ".bmp", "jpgbild"},
    };
    for (const Case& c : cases) {
        const QString safe =
            GameFiles::PairingTitle(QString::fromUtf8(c.title), QString::fromUtf8(c.extension));
        EXPECT_EQ(safe, QString::fromUtf8(c.safe)) << c.title << c.extension;
        for (const QString& prefix : {QString(), QStringLiteral("07 ")}) {
            EXPECT_TRUE(GameFiles::Pairs(prefix + safe + QString::fromUtf8(c.extension)))
                << c.title << c.extension;
        }
    }
}

TEST(GameFiles, OneTableNamesEveryFormat) {
    struct Case {
        const char* name;
        Kind kind;
    };
    const Case cases[] = {
        {"a.jpg", Kind::Picture},
        {"A.BMP", Kind::Picture},
        {"a.Wav", Kind::Sound},
        {"a.png", Kind::ConvertiblePicture},
        {"a.jpeg", Kind::ConvertiblePicture},
        {"a.tiff", Kind::ConvertiblePicture},
        {"a.HEIF", Kind::ConvertiblePicture},
        {"a.flac", Kind::ConvertibleSound},
        {"a.opus", Kind::ConvertibleSound},
        {"a.aac", Kind::ConvertibleSound},
        {"a.mp3", Kind::ConvertibleSound},
        {"a.txt", Kind::Other},
        {"jpg", Kind::Other},
        {"a.jpg.txt", Kind::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameFiles::KindOf(QString::fromUtf8(c.name)), c.kind) << c.name;
    }
    EXPECT_EQ(GameFiles::PicturePatterns(), (QStringList{"*.jpg", "*.bmp"}));
    // The maker's dialogs take every picture and sound of the table, in both cases.
    for (const Kind kind : {Kind::Picture, Kind::ConvertiblePicture}) {
        for (const QString& extension : GameFiles::Extensions(kind)) {
            EXPECT_TRUE(GameFiles::PictureFilter().contains("*." + extension + " "))
                << extension.toStdString();
            EXPECT_TRUE(GameFiles::PictureFilter().contains("*." + extension.toUpper()))
                << extension.toStdString();
        }
    }
    for (const Kind kind : {Kind::Sound, Kind::ConvertibleSound}) {
        for (const QString& extension : GameFiles::Extensions(kind)) {
            EXPECT_TRUE(GameFiles::SoundFilter().contains("*." + extension + " "))
                << extension.toStdString();
        }
    }
    EXPECT_FALSE(GameFiles::PictureFilter().contains(QLatin1String("*.wav")));
}
