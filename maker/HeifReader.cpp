#include "maker/HeifReader.h"

#include "maker/HeifLibrary.h"
#include "maker/PictureConvert.h"
#include "maker/YcbcrPicture.h"
#include "platform/MemoryGate.h"

#include <memory>

namespace {

using Context = std::unique_ptr<heif_context, decltype(HeifLibrary::context_free)>;
using Handle = std::unique_ptr<heif_image_handle, decltype(HeifLibrary::image_handle_release)>;
using Image = std::unique_ptr<heif_image, decltype(HeifLibrary::image_release)>;

YcbcrPicture::Plane PlaneOf(const HeifLibrary& heif, const heif_image* image,
                            heif_channel channel) {
    YcbcrPicture::Plane plane;
    plane.data = heif.image_get_plane_readonly(image, channel, &plane.stride);
    plane.width = heif.image_get_width(image, channel);
    plane.height = heif.image_get_height(image, channel);
    return plane;
}

// The picture of an 8-bit image in planes Y, Cb and Cr, fitted; null for any other.
QImage FromPlanes(const HeifLibrary& heif, Image image) {
    const heif_chroma chroma = heif.image_get_chroma_format(image.get());
    if (heif.image_get_colorspace(image.get()) != heif_colorspace_YCbCr ||
        chroma != heif_chroma_420) {
        return {};
    }
    for (const heif_channel channel : {heif_channel_Y, heif_channel_Cb, heif_channel_Cr}) {
        int stride = 0;
        if (heif.image_get_bits_per_pixel_range(image.get(), channel) != 8 ||
            heif.image_get_plane_readonly(image.get(), channel, &stride) == nullptr) {
            return {};
        }
    }
    YcbcrPicture::Coding coding;
    heif_color_profile_nclx* nclx = nullptr;
    if (heif.image_get_nclx_color_profile(image.get(), &nclx).code == heif_error_Ok && nclx) {
        coding = YcbcrPicture::CodingOf(nclx->matrix_coefficients, nclx->full_range_flag != 0);
        heif.nclx_color_profile_free(nclx);
    }
    const YcbcrPicture::Plane luma = PlaneOf(heif, image.get(), heif_channel_Y);
    const QSize fitted = PictureConvert::Fitted(QSize(luma.width, luma.height));
    std::vector<std::uint8_t> y = YcbcrPicture::Scale(luma, fitted.width(), fitted.height());
    std::vector<std::uint8_t> cb = YcbcrPicture::Scale(PlaneOf(heif, image.get(), heif_channel_Cb),
                                                       fitted.width(), fitted.height());
    std::vector<std::uint8_t> cr = YcbcrPicture::Scale(PlaneOf(heif, image.get(), heif_channel_Cr),
                                                       fitted.width(), fitted.height());
    image.reset();
    const std::vector<std::uint8_t> rgbx = YcbcrPicture::ToRgbx(y, cb, cr, coding);
    QImage picture(fitted, QImage::Format_RGBX8888);
    for (int row = 0; row < fitted.height(); ++row) {
        std::copy_n(rgbx.data() + static_cast<std::size_t>(row) * fitted.width() * 4,
                    fitted.width() * 4, picture.scanLine(row));
    }
    return picture;
}

// The picture decoded by libheif in colour, four bytes a pixel (which Qt scales as
// they are where none is see-through), fitted.
QImage FromColour(const HeifLibrary& heif, const Image& image, bool alpha) {
    int stride = 0;
    const uint8_t* pixels =
        heif.image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif.image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif.image_get_height(image.get(), heif_channel_interleaved);
    const QImage view(pixels, width, height, stride,
                      alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    const QSize fitted = PictureConvert::Fitted(view.size());
    return fitted == view.size()
               ? view.copy()
               : view.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

bool HeifReader::Is(const QByteArray& head) {
    if (head.size() < 12 || head.mid(4, 4) != "ftyp") {
        return false;
    }
    const QByteArray brand = head.mid(8, 4);
    return brand == "heic" || brand == "heix" || brand == "mif1" || brand == "msf1" ||
           brand == "heim" || brand == "heis" || brand == "hevc" || brand == "hevx";
}

qint64 HeifReader::NeedOf(int width, int height) {
    // What the decoder holds of a picture while it decodes it, as measured for
    // photos of 12 MP: about 80 MB.
    return qint64(width) * height * 13 / 2;
}

QImage HeifReader::Read(const QByteArray& bytes, QString& why) {
    const HeifLibrary* const library = HeifLibrary::Get();
    if (library == nullptr) {
        why = QStringLiteral("libheif kunde inte laddas");
        return {};
    }
    const HeifLibrary& heif = *library;
    Context context(heif.context_alloc(), heif.context_free);
    heif_error error = heif.context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                                  bytes.size(), nullptr);
    heif_image_handle* rawHandle = nullptr;
    if (error.code == heif_error_Ok) {
        error = heif.context_get_primary_image_handle(context.get(), &rawHandle);
    }
    Handle handle(rawHandle, heif.image_handle_release);
    if (error.code != heif_error_Ok) {
        why = QString::fromUtf8(error.message);
        return {};
    }
    const MemoryGate::Share share(MemoryGate::WholePictures(),
                                  NeedOf(heif.image_handle_get_width(handle.get()),
                                         heif.image_handle_get_height(handle.get())));
    // libheif turns the picture by its own orientation marks while decoding.
    const bool alpha = heif.image_handle_has_alpha_channel(handle.get());
    heif_image* rawImage = nullptr;
    if (!alpha) {
        error = heif.decode_image(handle.get(), &rawImage, heif_colorspace_YCbCr, heif_chroma_420,
                                  nullptr);
        if (error.code == heif_error_Ok) {
            QImage picture = FromPlanes(heif, Image(rawImage, heif.image_release));
            if (!picture.isNull()) {
                return picture;
            }
        }
    }
    error = heif.decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                              heif_chroma_interleaved_RGBA, nullptr);
    const Image image(rawImage, heif.image_release);
    if (error.code != heif_error_Ok) {
        why = QString::fromUtf8(error.message);
        return {};
    }
    return FromColour(heif, image, alpha);
}
