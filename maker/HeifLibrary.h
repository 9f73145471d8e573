#pragma once

#include <libheif/heif.h>

// The functions of libheif that the maker reads HEIC and HEIF pictures with. The
// library and the many codecs it brings are loaded when a first picture of the kind
// is read, not when the program starts: most sessions never read one.
class HeifLibrary {
public:
    // The functions, loaded on the first call (by any thread); null when libheif
    // cannot be loaded or lacks one of them.
    static const HeifLibrary* Get();

    decltype(&heif_context_alloc) context_alloc = nullptr;
    decltype(&heif_context_free) context_free = nullptr;
    decltype(&heif_context_read_from_memory_without_copy) context_read_from_memory_without_copy =
        nullptr;
    decltype(&heif_context_get_primary_image_handle) context_get_primary_image_handle = nullptr;
    decltype(&heif_image_handle_release) image_handle_release = nullptr;
    decltype(&heif_image_handle_get_width) image_handle_get_width = nullptr;
    decltype(&heif_image_handle_get_height) image_handle_get_height = nullptr;
    decltype(&heif_image_handle_has_alpha_channel) image_handle_has_alpha_channel = nullptr;
    decltype(&heif_decode_image) decode_image = nullptr;
    decltype(&heif_image_release) image_release = nullptr;
    decltype(&heif_image_get_plane_readonly) image_get_plane_readonly = nullptr;
    decltype(&heif_image_get_width) image_get_width = nullptr;
    decltype(&heif_image_get_height) image_get_height = nullptr;
    decltype(&heif_image_get_chroma_format) image_get_chroma_format = nullptr;
    decltype(&heif_image_get_colorspace) image_get_colorspace = nullptr;
    decltype(&heif_image_get_bits_per_pixel_range) image_get_bits_per_pixel_range = nullptr;
    decltype(&heif_image_get_nclx_color_profile) image_get_nclx_color_profile = nullptr;
    decltype(&heif_nclx_color_profile_free) nclx_color_profile_free = nullptr;

private:
    HeifLibrary() = default;
    // Whether every function was found in the loaded library.
    bool Load();
};
