// libpng as the control decoder: decodes a PNG to 8-bit RGBA by the rules of
// our decoder (expand palettes, low bit depths and tRNS, keep the high byte
// of 16-bit samples, grey to RGB, opaque alpha where there is none, no
// gamma). Used only by tests and benchmarks.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tess::testing {

struct ReferenceImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
};

namespace detail {
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t at;
};
inline void read_memory(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (r->size - r->at < n) {
        png_error(png, "read past end");
    }
    std::memcpy(out, r->data + r->at, n);
    r->at += n;
}
inline void quiet_warning(png_structp, png_const_charp) {}
[[noreturn]] inline void quiet_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
}  // namespace detail

// Decodes into the memory that `allocate(width, height)` gives (width * 4
// bytes per row), or stops when it gives null. With `ignore_checksums`,
// chunk CRCs and the zlib Adler-32 are not checked, as in our decoder.
template <class Allocate>
bool libpng_decode_to(const uint8_t* data, size_t size, Allocate&& allocate,
                      bool ignore_checksums = false) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, detail::quiet_error,
                                             detail::quiet_warning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    detail::MemoryReader reader{data, size, 0};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, detail::read_memory);
    if (ignore_checksums) {
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    }
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const uint32_t w = png_get_image_width(png, info);
    const uint32_t h = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t{w} * 4) {
        png_error(png, "unexpected row size");
    }
    uint8_t* const pixels = allocate(w, h);
    if (pixels == nullptr) {
        png_error(png, "no memory for the pixels");
    }
    rows.resize(h);
    for (uint32_t y = 0; y < h; ++y) {
        rows[y] = pixels + size_t{y} * w * 4;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

inline bool libpng_decode(const uint8_t* data, size_t size, ReferenceImage& image,
                          bool ignore_checksums = false) {
    image = ReferenceImage{};
    return libpng_decode_to(
        data, size,
        [&image](uint32_t w, uint32_t h) {
            image.width = w;
            image.height = h;
            image.pixels.assign(size_t{w} * h * 4, 0);
            return image.pixels.data();
        },
        ignore_checksums);
}

}  // namespace tess::testing
