#include "ExifFixture.h"
#include "PictureFixture.h"
#include "TempFolder.h"
#include "maker/PictureConvert.h"
#include "maker/PictureConverter.h"
#include "platform/Failure.h"

#include <QImage>
#include <QPainter>

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>
#include <libheif/heif.h>
#include <png.h>
#include <webp/encode.h>
#include <zlib.h>
#include <cstdio>
#include <cstring>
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

// The colour of the quarters at (x, y) of a picture of `size`, as Quarters draws them.
QRgb QuarterAt(QSize size, int x, int y) {
    const bool right = x >= size.width() / 2;
    const bool below = y >= size.height() / 2;
    return below ? (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255))
                 : (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0));
}

// A PNG of the quarters written row by row, as a camera or an editor writes a
// large one: 16 bits a channel, or 8 with alpha and interlaced, its lower right
// quarter then see-through black (which shows white).
QString BigPng(const TempFolder& dir, const QString& name, QSize size, bool sixteenBits) {
    const QString path = dir.PathOf(name);
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, size.width(), size.height(), sixteenBits ? 16 : 8,
                 sixteenBits ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 sixteenBits ? PNG_INTERLACE_NONE : PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    // The upper and the lower half each have one row.
    std::vector<png_byte> rows[2];
    for (int half = 0; half < 2; ++half) {
        std::vector<png_byte>& row = rows[half];
        for (int x = 0; x < size.width(); ++x) {
            const QRgb colour = QuarterAt(size, x, half * size.height() / 2);
            const bool clear = !sixteenBits && colour == qRgb(255, 255, 255);
            for (const int channel : {qRed(colour), qGreen(colour), qBlue(colour)}) {
                row.push_back(clear ? 0 : png_byte(channel));
                if (sixteenBits) {
                    row.push_back(png_byte(x));  // the low byte, as noise
                }
            }
            if (!sixteenBits) {
                row.push_back(clear ? 0 : 255);
            }
        }
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < size.height(); ++y) {
            png_write_row(png, rows[y >= size.height() / 2].data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return path;
}

// Pictures beyond what Qt's plugins take whole (128 MB of pixels) are read at the
// game's size, within the program's picture budget; a larger one is refused.
TEST(PictureConvertTest, PngAndWebpPicturesOfManyMegapixelsConvert) {
    TempFolder dir;
    const QString png16 = BigPng(dir, QStringLiteral("24MP-16bit.png"), {6000, 4000}, true);
    const QString clear = BigPng(dir, QStringLiteral("interlaced.png"), {2400, 3600}, false);
    // 48 megapixels of WebP, encoded from rows of the quarters.
    const QSize webpSize(8000, 6000);
    std::vector<uint8_t> rgb(size_t(webpSize.width()) * webpSize.height() * 3);
    for (int y = 0; y < webpSize.height(); ++y) {
        uint8_t* row = &rgb[size_t(y) * webpSize.width() * 3];
        if (y > 0 && y != webpSize.height() / 2) {
            std::memcpy(row, row - webpSize.width() * 3, webpSize.width() * 3);
            continue;
        }
        for (int x = 0; x < webpSize.width(); ++x) {
            const QRgb colour = QuarterAt(webpSize, x, y);
            row[x * 3] = qRed(colour);
            row[x * 3 + 1] = qGreen(colour);
            row[x * 3 + 2] = qBlue(colour);
        }
    }
    uint8_t* encoded = nullptr;
    const size_t length = WebPEncodeRGB(rgb.data(), webpSize.width(), webpSize.height(),
                                        webpSize.width() * 3, 50, &encoded);
    ASSERT_GT(length, 0u);
    const QString webp =
        dir.Write(QStringLiteral("48MP.webp"),
                  QByteArray(reinterpret_cast<const char*>(encoded), qsizetype(length)));
    WebPFree(encoded);
    rgb = {};
    const struct {
        QString path;
        QSize fitted;
    } cases[] = {{png16, {1620, 1080}}, {clear, {720, 1080}}, {webp, {1440, 1080}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QImage out = Decoded(PictureConvert::ToJpeg(c.path));
        EXPECT_EQ(out.size(), c.fitted);
        EXPECT_EQ(QuarterColours(out), QStringLiteral("RG/BW"));
    }

    // A picture whose whole decoding would take more than the budget: only its header
    // is read, and it names its size.
    QByteArray bomb = PictureFixture::Encoded(Quarters({64, 64}), "png");
    qToBigEndian<quint32>(20000, bomb.data() + 16);
    qToBigEndian<quint32>(20000, bomb.data() + 20);
    qToBigEndian<quint32>(crc32(0, reinterpret_cast<const Bytef*>(bomb.constData() + 12), 17),
                          bomb.data() + 29);
    const QString bombPath = dir.Write(QStringLiteral("bomb.png"), bomb);
    try {
        PictureConvert::ToJpeg(bombPath);
        ADD_FAILURE() << "a picture of 400 megapixels was taken";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Message(),
                  QStringLiteral("Bilden \"%1\" kunde inte läsas (bilden är för stor: 20000 x "
                                 "20000 bildpunkter).")
                      .arg(bombPath));
    }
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
