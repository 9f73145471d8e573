#include "maker/ScaledReader.h"

#include "maker/PictureConvert.h"
#include "platform/PictureCheck.h"

#include <QIODevice>
#include <QtEndian>

#include <png.h>
#include <webp/decode.h>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

constexpr int kChannels = 3;  // what is kept of a pixel once it is flattened on white

bool WithinBudget(QSize size) {
    return qint64(size.width()) * size.height() * 4 <= PictureCheck::kMemoryBudget;
}

QString TooLarge(QSize size) {
    return QStringLiteral("bilden är för stor: %1 x %2 bildpunkter")
        .arg(size.width())
        .arg(size.height());
}

// Rows of RGBA pixels shrunk by a whole factor as they come, each block of factor x
// factor pixels flattened on white and averaged into one pixel of `image`.
class Shrinker {
public:
    Shrinker(QSize size, int factor)
        : width_(size.width()),
          factor_(factor),
          image_((size.width() + factor - 1) / factor, (size.height() + factor - 1) / factor,
                 QImage::Format_RGB32),
          sums_(size_t(image_.width()) * kChannels) {}

    bool Valid() const { return !image_.isNull(); }

    void Row(const png_byte* rgba) {
        for (int x = 0; x < width_; ++x) {
            const png_byte* pixel = rgba + x * 4;
            const unsigned alpha = pixel[3];
            quint64* sum = &sums_[size_t(x / factor_) * kChannels];
            for (int c = 0; c < kChannels; ++c) {
                sum[c] += (pixel[c] * alpha + 255 * (255 - alpha) + 127) / 255;
            }
        }
        if (++rows_ == factor_) {
            Emit();
        }
    }

    QImage Finish() {
        if (rows_ > 0) {
            Emit();
        }
        return image_;
    }

private:
    void Emit() {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y_++));
        for (int x = 0; x < image_.width(); ++x) {
            const quint64 count = quint64(std::min(factor_, width_ - x * factor_)) * rows_;
            quint64* sum = &sums_[size_t(x) * kChannels];
            line[x] = qRgb(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count));
            std::fill(sum, sum + kChannels, 0);
        }
        rows_ = 0;
    }

    int width_;
    int factor_;
    QImage image_;
    std::vector<quint64> sums_;
    int rows_ = 0;  // of the block being summed
    int y_ = 0;
};

// libpng reports a failure by a long jump back to the setjmp of the function that
// called it: the functions below that call libpng hold no object with a destructor.
struct PngError {
    char message[200] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngData(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (file->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length)) {
        png_error(png, "the file ends before the picture");
    }
}

struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool interlaced = false;
};

// Reads the header and asks for 8-bit RGBA rows whatever the file holds.
bool ReadPngHeader(png_structp png, png_infop info, PngHeader* header) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    const png_byte type = png_get_color_type(png, info);
    header->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_set_expand(png);  // palettes, grey under 8 bits and a transparent colour
    png_set_scale_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);  // opaque where there is no alpha
    if (header->interlaced) {
        png_set_interlace_handling(png);
    }
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t(header->width) * 4;
}

// Row by row, each handed to `shrinker` as it is read.
bool ReadPngRows(png_structp png, png_byte* row, png_uint_32 height, Shrinker* shrinker) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row, nullptr);
        shrinker->Row(row);
    }
    return true;
}

// Every pass of an interlaced picture into `rows`, the whole picture.
bool ReadPngImage(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

QImage ReadPng(QIODevice& file, QString& why) {
    PngError error;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        why = QStringLiteral("minnet räckte inte");
        return {};
    }
    png_set_read_fn(png, &file, ReadPngData);
    QImage result;
    PngHeader header;
    if (ReadPngHeader(png, info, &header)) {
        const QSize size(int(header.width), int(header.height));
        const QSize fitted = PictureConvert::Fitted(size);
        if (!WithinBudget(size)) {
            why = TooLarge(size);
        } else {
            const int factor = std::max(
                1, std::min(size.width() / fitted.width(), size.height() / fitted.height()));
            Shrinker shrinker(size, factor);
            bool read = false;
            if (!shrinker.Valid()) {
                std::snprintf(error.message, sizeof error.message, "out of memory");
            } else if (!header.interlaced) {
                std::vector<png_byte> row(size_t(header.width) * 4);
                read = ReadPngRows(png, row.data(), header.height, &shrinker);
            } else {
                // The passes of an interlaced picture are whole only at the end, so
                // it is held whole, as the budget allows.
                try {
                    std::vector<png_byte> pixels(size_t(header.width) * 4 * header.height);
                    std::vector<png_bytep> rows(header.height);
                    for (png_uint_32 y = 0; y < header.height; ++y) {
                        rows[y] = pixels.data() + size_t(y) * header.width * 4;
                    }
                    read = ReadPngImage(png, rows.data());
                    for (png_uint_32 y = 0; read && y < header.height; ++y) {
                        shrinker.Row(rows[y]);
                    }
                } catch (const std::bad_alloc&) {
                    std::snprintf(error.message, sizeof error.message, "out of memory");
                }
            }
            if (read) {
                const QImage shrunk = shrinker.Finish();
                result = shrunk.size() == fitted ? shrunk
                                                 : shrunk.scaled(fitted, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation);
            }
        }
    }
    if (result.isNull() && why.isEmpty()) {
        why = QString::fromLocal8Bit(error.message);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

QImage ReadWebp(const QByteArray& data, const WebPBitstreamFeatures& features, QString& why) {
    const QSize size(features.width, features.height);
    if (!WithinBudget(size)) {
        why = TooLarge(size);
        return {};
    }
    const QSize fitted = PictureConvert::Fitted(size);
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        why = QStringLiteral("libwebp passar inte programmet");
        return {};
    }
    config.options.use_scaling = 1;
    config.options.scaled_width = fitted.width();
    config.options.scaled_height = fitted.height();
    QImage image(fitted, features.has_alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull()) {
        why = QStringLiteral("minnet räckte inte");
        return {};
    }
    config.output.colorspace = features.has_alpha ? MODE_RGBA : MODE_RGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = int(image.bytesPerLine());
    config.output.u.RGBA.size = size_t(image.sizeInBytes());
    const VP8StatusCode status = WebPDecode(reinterpret_cast<const uint8_t*>(data.constData()),
                                            size_t(data.size()), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        why = status == VP8_STATUS_NOT_ENOUGH_DATA
                  ? QStringLiteral("filen tar slut före bildens slut")
                  : QStringLiteral("bilden är skadad (WebP-fel %1)").arg(int(status));
        return {};
    }
    return image;
}

}  // namespace

std::optional<QImage> ScaledReader::Read(QIODevice& file, QString& why) {
    const QByteArray head = file.peek(64);
    if (head.startsWith("\x89PNG\r\n\x1a\n") && head.size() >= 24 && head.mid(12, 4) == "IHDR") {
        const QSize size(qFromBigEndian<quint32>(head.constData() + 16) & 0x7fffffff,
                         qFromBigEndian<quint32>(head.constData() + 20) & 0x7fffffff);
        if (size.isEmpty() || PictureConvert::Fitted(size) == size) {
            return std::nullopt;
        }
        QImage image = ReadPng(file, why);
        file.seek(0);
        return image;
    }
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") {
        WebPBitstreamFeatures features;
        if (WebPGetFeatures(reinterpret_cast<const uint8_t*>(head.constData()), size_t(head.size()),
                            &features) != VP8_STATUS_OK ||
            features.has_animation ||
            PictureConvert::Fitted({features.width, features.height}) ==
                QSize(features.width, features.height)) {
            return std::nullopt;
        }
        const QByteArray data = file.readAll();
        file.seek(0);
        return ReadWebp(data, features, why);
    }
    return std::nullopt;
}
