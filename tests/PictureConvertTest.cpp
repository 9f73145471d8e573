#include "ExifFixture.h"
#include "PictureFixture.h"
#include "TempFolder.h"
#include "maker/PictureConvert.h"
#include "maker/PictureConverter.h"
#include "platform/Failure.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <libheif/heif.h>
#include <set>

namespace {

// A picture in four coloured quarters: red, green above; blue, white below.
QImage Quarters(QSize size, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    QPainter painter(&image);
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::white);
    return image;
}

// The quarters' colours as letters, read at their middles: "RG/BW" upright.
QString QuarterColours(const QImage& image) {
    QString text;
    for (const auto& [x, y] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
        const QColor c = image.pixelColor(image.width() * x / 4, image.height() * y / 4);
        const char* names = "?RGBW";
        int kind = 0;
        if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
            kind = 4;
        } else if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
            kind = 1;
        } else if (c.green() > 200 && c.red() < 60 && c.blue() < 60) {
            kind = 2;
        } else if (c.blue() > 200 && c.red() < 60 && c.green() < 60) {
            kind = 3;
        }
        text += QLatin1Char(names[kind]);
        if (x == 3 && y == 1) {
            text += '/';
        }
    }
    return text;
}

QImage Decoded(const QByteArray& jpeg) {
    QImage image;
    EXPECT_TRUE(image.loadFromData(jpeg, "JPEG"));
    return image;
}

TEST(PictureConvertTest, EveryQtFormatBecomesAFittedJpegAndSmallPicturesAreNotEnlarged) {
    TempFolder dir;
    const struct {
        const char* format;
        QSize size;
        QSize fitted;
    } cases[] = {
        {"png", {3000, 1500}, {1920, 960}},  {"webp", {1200, 2400}, {540, 1080}},
        {"bmp", {2000, 1080}, {1920, 1036}}, {"tiff", {1920, 1080}, {1920, 1080}},
        {"png", {640, 480}, {640, 480}},     {"jpg", {400, 4000}, {108, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const QString path = dir.Write(QStringLiteral("in.") + c.format,
                                       PictureFixture::Encoded(Quarters(c.size), c.format));
        const QImage out = Decoded(PictureConvert::ToJpeg(path));
        EXPECT_EQ(out.size(), c.fitted);
        EXPECT_EQ(QuarterColours(out), QStringLiteral("RG/BW"));
    }
    // A see-through PNG shows on white.
    QImage clear(800, 600, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage out = Decoded(
        PictureConvert::ToJpeg(dir.Write("clear.png", PictureFixture::Encoded(clear, "png"))));
    EXPECT_EQ(QuarterColours(out), QStringLiteral("WW/WW"));
}

TEST(PictureConvertTest, AJpegIsTurnedUprightByEveryExifOrientation) {
    TempFolder dir;
    const QByteArray plain = PictureFixture::Encoded(Quarters({4000, 2000}), "jpeg");
    const char* upright[] = {"RG/BW", "GR/WB", "WB/GR", "BW/RG",
                             "RB/GW", "BR/WG", "WG/BR", "GW/RB"};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString path = dir.Write(QStringLiteral("o%1.jpg").arg(orientation),
                                       ExifFixture::WithOrientation(plain, orientation));
        const QImage out = Decoded(PictureConvert::ToJpeg(path));
        EXPECT_EQ(out.size(), orientation >= 5 ? QSize(540, 1080) : QSize(1920, 960));
        EXPECT_EQ(QuarterColours(out), QString::fromLatin1(upright[orientation - 1]));
    }
}

// A HEIC picture made with libheif's own encoder, as a phone writes it.
TEST(PictureConvertTest, AHeicPictureIsReadThroughLibheif) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code !=
        heif_error_Ok) {
        heif_context_free(context);
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    }
    const QImage quarters = Quarters({2400, 1600}).convertToFormat(QImage::Format_RGB888);
    heif_image* image = nullptr;
    heif_image_create(quarters.width(), quarters.height(), heif_colorspace_RGB,
                      heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, quarters.width(), quarters.height(), 8);
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < quarters.height(); ++y) {
        memcpy(pixels + y * stride, quarters.constScanLine(y), quarters.width() * 3);
    }
    heif_encoder_set_lossy_quality(encoder, 80);
    ASSERT_EQ(heif_context_encode_image(context, image, encoder, nullptr, nullptr).code,
              heif_error_Ok);
    TempFolder dir;
    const QString path = dir.PathOf(QStringLiteral("photo.HEIC"));
    ASSERT_EQ(heif_context_write_to_file(context, QFile::encodeName(path).constData()).code,
              heif_error_Ok);
    heif_encoder_release(encoder);
    heif_image_release(image);
    heif_context_free(context);

    const QImage out = Decoded(PictureConvert::ToJpeg(path));
    EXPECT_EQ(out.size(), QSize(1620, 1080));
    EXPECT_EQ(QuarterColours(out), QStringLiteral("RG/BW"));
}

// Pictures converted on two threads: each comes back once, the unreadable ones
// named with why.
TEST(PictureConvertTest, TheConverterHandsOverEveryPictureAndNamesTheUnreadable) {
    TempFolder dir;
    QStringList sources;
    for (int i = 0; i < 6; ++i) {
        sources.append(dir.Write(QStringLiteral("%1.png").arg(i),
                                 PictureFixture::Encoded(Quarters({300, 200}), "png")));
    }
    sources.insert(2, dir.Write(QStringLiteral("trasig.jpg"), "not a picture"));
    sources.insert(4, dir.PathOf(QStringLiteral("saknas.png")));
    PictureConverter converter(sources, 2);
    std::set<int> seen;
    for (std::vector<PictureConverter::Result> batch; !(batch = converter.Take()).empty();) {
        for (const PictureConverter::Result& result : batch) {
            EXPECT_TRUE(seen.insert(result.index).second);
            EXPECT_EQ(result.source, sources[result.index]);
            if (result.index == 2 || result.index == 4) {
                EXPECT_TRUE(result.jpeg.isEmpty());
                EXPECT_TRUE(result.problem.startsWith(
                    QStringLiteral("Bilden \"%1\" kunde inte läsas (").arg(result.source)))
                    << result.problem.toStdString();
            } else {
                EXPECT_EQ(QuarterColours(Decoded(result.jpeg)), QStringLiteral("RG/BW"));
                EXPECT_EQ(result.problem, QString());
            }
        }
    }
    EXPECT_EQ(seen.size(), sources.size());
}

}  // namespace
