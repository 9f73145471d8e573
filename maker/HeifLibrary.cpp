#include "maker/HeifLibrary.h"

#include "platform/LateLibrary.h"

const HeifLibrary* HeifLibrary::Get() {
    static const HeifLibrary* const loaded = [] {
        static HeifLibrary functions;
        return functions.Load() ? &functions : nullptr;
    }();
    return loaded;
}

bool HeifLibrary::Load() {
    LateLibrary library(QStringLiteral("heif"), LIBHEIF_NUMERIC_VERSION >> 24);
#define POMILO_HEIF(name) library.Take("heif_" #name, name)
    return library.IsLoaded() && POMILO_HEIF(context_alloc) && POMILO_HEIF(context_free) &&
           POMILO_HEIF(context_read_from_memory_without_copy) &&
           POMILO_HEIF(context_get_primary_image_handle) && POMILO_HEIF(image_handle_release) &&
           POMILO_HEIF(image_handle_get_width) && POMILO_HEIF(image_handle_get_height) &&
           POMILO_HEIF(image_handle_has_alpha_channel) && POMILO_HEIF(decode_image) &&
           POMILO_HEIF(image_release) && POMILO_HEIF(image_get_plane_readonly) &&
           POMILO_HEIF(image_get_width) && POMILO_HEIF(image_get_height) &&
           POMILO_HEIF(image_get_chroma_format) && POMILO_HEIF(image_get_colorspace) &&
           POMILO_HEIF(image_get_bits_per_pixel_range) &&
           POMILO_HEIF(image_get_nclx_color_profile) && POMILO_HEIF(nclx_color_profile_free);
#undef POMILO_HEIF
}
