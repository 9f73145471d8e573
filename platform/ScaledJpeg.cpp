#include "platform/ScaledJpeg.h"

#include "platform/RowScaler.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// The decoder's input, read from the file a piece at a time.
struct Source {
    jpeg_source_mgr manager{};
    QIODevice* file = nullptr;
    JOCTET piece[64 * 1024];
};

void InitSource(j_decompress_ptr) {}

// A file that ends before the picture does is an error here, never a grey rest.
boolean FillInput(j_decompress_ptr info) {
    auto* source = reinterpret_cast<Source*>(info->src);
    const qint64 read =
        source->file->read(reinterpret_cast<char*>(source->piece), sizeof source->piece);
    if (read <= 0) {
        ERREXIT(info, JERR_INPUT_EOF);
    }
    source->manager.next_input_byte = source->piece;
    source->manager.bytes_in_buffer = static_cast<size_t>(read);
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
    if (count <= 0) {
        return;  // as libjpeg's own sources do
    }
    auto* source = reinterpret_cast<Source*>(info->src);
    while (count > static_cast<long>(source->manager.bytes_in_buffer)) {
        count -= static_cast<long>(source->manager.bytes_in_buffer);
        FillInput(info);
    }
    source->manager.next_input_byte += count;
    source->manager.bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

struct Errors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1);
}

// Any complaint, even one the decoder would read past, leaves the photo to Qt.
void Complain(j_common_ptr info, int level) {
    if (level < 0) {
        Fail(info);
    }
}

void Silence(j_common_ptr) {}

// What the decoding needs, made before it starts: nothing that has to be torn
// down lives in the frame that the decoder may jump out of.
struct Decoding {
    jpeg_decompress_struct info{};
    Errors errors;
    Source source;
    QSize size;
    int reduction = 1;
    std::optional<RowScaler> scaler;
    std::vector<uchar> row;
    uchar* pixels = nullptr;
    qsizetype bytesPerLine = 0;
};

// The rows decoded go straight into the result when no scaling is left to do.
bool Decode(Decoding& d) {
    if (setjmp(d.errors.jump) != 0) {
        return false;
    }
    jpeg_read_header(&d.info, TRUE);
    const J_COLOR_SPACE stored = d.info.jpeg_color_space;
    if (stored != JCS_YCbCr && stored != JCS_RGB && stored != JCS_GRAYSCALE) {
        return false;
    }
    d.info.out_color_space = JCS_RGB;
    d.info.scale_num = 1;
    d.info.scale_denom = static_cast<unsigned int>(d.reduction);
    jpeg_start_decompress(&d.info);
    const QSize decoded(static_cast<int>(d.info.output_width),
                        static_cast<int>(d.info.output_height));
    if (d.info.output_components != 3 || decoded.isEmpty()) {
        return false;
    }
    const bool direct = decoded == d.size;
    if (!direct) {
        d.scaler.emplace(decoded, d.size, d.pixels, d.bytesPerLine);
        d.row.resize(static_cast<std::size_t>(decoded.width()) * 3);
    }
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW rows[1] = {direct ? d.pixels + qsizetype(d.info.output_scanline) * d.bytesPerLine
                                   : d.row.data()};
        if (jpeg_read_scanlines(&d.info, rows, 1) != 1) {
            return false;
        }
        if (!direct) {
            d.scaler->Add(d.row.data());
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

}  // namespace

bool ScaledJpeg::Read(QIODevice& file, QSize size, int reduction, uchar* pixels,
                      qsizetype bytesPerLine) {
    if (size.isEmpty() || !(reduction == 1 || reduction == 2 || reduction == 4 || reduction == 8)) {
        return false;
    }
    auto d = std::make_unique<Decoding>();
    d->size = size;
    d->reduction = reduction;
    d->pixels = pixels;
    d->bytesPerLine = bytesPerLine;
    d->info.err = jpeg_std_error(&d->errors.manager);
    d->errors.manager.error_exit = Fail;
    d->errors.manager.emit_message = Complain;
    d->errors.manager.output_message = Silence;
    jpeg_create_decompress(&d->info);
    d->source.file = &file;
    d->source.manager.init_source = InitSource;
    d->source.manager.fill_input_buffer = FillInput;
    d->source.manager.skip_input_data = SkipInput;
    d->source.manager.resync_to_restart = jpeg_resync_to_restart;
    d->source.manager.term_source = TermSource;
    d->info.src = &d->source.manager;
    const bool read = Decode(*d);
    jpeg_destroy_decompress(&d->info);
    return read;
}
