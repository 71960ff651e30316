#include "JpegDecoder.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>
#include <jerror.h>

namespace tess::platform {

namespace {

// More scans than any encoder writes (a progressive file has about ten);
// each scan of a hostile file may cost a pass over the whole image.
constexpr int kMaxScans = 256;
// Corrupt-data warnings tolerated before the file counts as damaged.
constexpr int kMaxWarnings = 64;
// libjpeg's own working memory (coefficient buffers of progressive files).
constexpr long kMaxLibraryMemory = 256L * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    int warnings = 0;
};

[[noreturn]] void on_error(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void on_message(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level >= 0) {
        return;  // trace output
    }
    // Running out of data is damage, not a blemish: libjpeg would pad with
    // grey and call it a picture.
    if (err->base.msg_code == JWRN_JPEG_EOF || ++err->warnings > kMaxWarnings) {
        longjmp(err->jump, 1);
    }
}

void on_progress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) {
        on_error(cinfo);
    }
}

uint32_t cmyk_to_rgb(const JSAMPLE* p, bool inverted) {
    // Adobe writes CMYK inverted (255 = no ink), which is what libjpeg hands out.
    uint32_t c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    return pack_rgb((c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
}

// Everything that must survive a longjmp lives here, with trivial types
// only between setjmp and the end of the decode.
struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
};

bool run(Decoder& d, std::span<const uint8_t> file, const DecodeLimits& limits, DecodedImage& out) {
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (setjmp(d.err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
    d.progress.progress_monitor = on_progress;
    cinfo.progress = &d.progress;
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!limits.allows(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    bool inverted = cmyk && cinfo.saw_Adobe_marker;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    int width = static_cast<int>(cinfo.output_width);
    int height = static_cast<int>(cinfo.output_height);
    if (!limits.allows(width, height) || cinfo.output_components != 4) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    allocate(out, width, height);
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * 4, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        int y = static_cast<int>(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, row, 1);
        uint32_t* dst = &out.at(0, y);
        const JSAMPLE* src = row[0];
        for (int x = 0; x < width; ++x, src += 4) {
            dst[x] = cmyk ? cmyk_to_rgb(src, inverted) : pack_rgb(src[2], src[1], src[0]);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

bool decode_jpeg(std::span<const uint8_t> file, const DecodeLimits& limits, DecodedImage& out) {
    if (file.empty()) {
        return false;
    }
    Decoder d{};
    d.cinfo.err = jpeg_std_error(&d.err.base);
    d.err.base.error_exit = on_error;
    d.err.base.emit_message = on_message;
    if (!run(d, file, limits, out)) {
        out = {};
        return false;
    }
    return true;
}

}  // namespace tess::platform
