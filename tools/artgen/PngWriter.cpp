/*
 * Streams a canvas to disk through libpng, top row first, straight from the canvas memory without
 * a copy. A failure at any step returns false and may leave a partial file at the path.
 */
#include "tools/artgen/PngWriter.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <png.h>

namespace tess::artgen {

bool write_png(const std::string& path, const Canvas& canvas) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so every later call that fails lands in this
    // branch, which frees both structures. The file closes itself on return.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    const auto& pixels = canvas.pixels();
    for (int y = 0; y < canvas.height(); ++y) {
        png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * canvas.width() * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may still fail to reach a full disk, so success is only reported after the
    // flush.
    return std::fflush(file.get()) == 0;
}

}  // namespace tess::artgen
