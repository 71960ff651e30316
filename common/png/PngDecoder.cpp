// decodePng: the chunk walk, then the scanlines of each pass in stream
// order, each unfiltered and converted straight into its place in the
// output. 8-bit RGBA images that are not interlaced are unfiltered directly
// into the output rows, which then serve as the previous line.
#include "common/png/PngDecoder.h"

#include "common/png/PngChunks.h"
#include "common/png/PngFilters.h"
#include "common/png/PngRowConverter.h"
#include "common/png/ScanlineStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tess::png {

namespace {
struct Pass {
    uint32_t x0, y0, dx, dy;
};
// Adam7 (ISO/IEC 15948, 8.2).
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr Pass kWhole = {0, 0, 1, 1};

uint32_t pass_extent(uint32_t size, uint32_t start, uint32_t step) {
    return size > start ? (size - start + step - 1) / step : 0;
}

void swap_red_blue(uint8_t* row, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i, row += 4) {
        std::swap(row[0], row[2]);
    }
}
}  // namespace

bool decodePng(const uint8_t* bytes, size_t count, PngImage& image, const PngOptions& options) {
    image = PngImage{};
    PngChunks chunks;
    const bool walked = walk_png_chunks(bytes, count, chunks);
    if (!chunks.has_header) {
        return false;
    }
    const PngHeader& h = chunks.header;
    if (!is_valid_png_format(h.colour_type, h.bit_depth) || h.compression != 0 || h.filter != 0 ||
        h.interlace > 1 || h.width == 0 || h.height == 0 || h.width > kMaxPngSide ||
        h.height > kMaxPngSide || size_t{h.width} * h.height > options.max_output_bytes / 4) {
        return false;
    }
    image.width = h.width;
    image.height = h.height;
    image.gamma = chunks.gamma;
    image.pixels.assign(size_t{h.width} * h.height * 4, 0);
    const bool palette = h.colour_type == 3;
    if (!walked || chunks.image_data.empty() ||
        (palette &&
         (chunks.palette_entries == 0 || chunks.palette_entries > (1u << h.bit_depth)))) {
        return false;
    }

    // IDAT chunks are one zlib stream; join them unless there is just one.
    std::vector<uint8_t> joined;
    const uint8_t* zlib = bytes + chunks.image_data[0].offset;
    size_t zlib_size = chunks.image_data[0].size;
    if (chunks.image_data.size() > 1) {
        for (const PngByteRange& r : chunks.image_data) {
            joined.insert(joined.end(), bytes + r.offset, bytes + r.offset + r.size);
        }
        zlib = joined.data();
        zlib_size = joined.size();
    }

    const unsigned pixel_bits = png_channels(h.colour_type) * h.bit_depth;
    const unsigned pixel_bytes = std::max(1u, pixel_bits / 8);
    const bool interlaced = h.interlace == 1;
    const Pass* passes = interlaced ? kAdam7 : &kWhole;
    const int pass_count = interlaced ? 7 : 1;
    auto line_bytes = [&](uint32_t width) { return (size_t{width} * pixel_bits + 7) / 8; };

    size_t total = 0;
    for (int p = 0; p < pass_count; ++p) {
        const uint32_t w = pass_extent(h.width, passes[p].x0, passes[p].dx);
        const uint32_t rows = pass_extent(h.height, passes[p].y0, passes[p].dy);
        if (w != 0) {
            total += (1 + line_bytes(w)) * rows;
        }
    }
    const size_t max_line = line_bytes(h.width);
    ScanlineStream stream(zlib, zlib_size, total, max_line + 1);
    const PngRowConverter converter(h, chunks, bytes);
    const bool direct =
        !interlaced && h.colour_type == 6 && h.bit_depth == 8 && options.order == PixelOrder::kRgba;

    std::vector<uint8_t> zero(max_line, 0);
    std::vector<uint8_t> line(max_line);
    std::vector<uint8_t> previous(max_line);
    std::vector<uint8_t> converted(interlaced ? size_t{h.width} * 4 : 0);
    uint8_t* const out = image.pixels.data();
    const size_t out_stride = size_t{h.width} * 4;

    auto decode_passes = [&]() {
        for (int p = 0; p < pass_count; ++p) {
            const Pass& pass = passes[p];
            const uint32_t w = pass_extent(h.width, pass.x0, pass.dx);
            const uint32_t rows = pass_extent(h.height, pass.y0, pass.dy);
            if (w == 0 || rows == 0) {
                continue;
            }
            const size_t size = line_bytes(w);
            const uint8_t* prior = zero.data();
            for (uint32_t r = 0; r < rows; ++r) {
                const uint8_t* filtered = stream.next(size + 1);
                if (filtered == nullptr) {
                    return false;
                }
                uint8_t* const out_row = out + (pass.y0 + size_t{r} * pass.dy) * out_stride;
                uint8_t* const target = direct ? out_row : line.data();
                if (!unfilter_row(filtered[0], filtered + 1, prior, target, size, pixel_bytes)) {
                    return false;
                }
                if (direct) {
                    prior = out_row;
                    continue;
                }
                if (interlaced) {
                    converter.convert(target, w, converted.data());
                    for (uint32_t i = 0; i < w; ++i) {
                        std::memcpy(out_row + (pass.x0 + size_t{i} * pass.dx) * 4,
                                    converted.data() + size_t{i} * 4, 4);
                    }
                } else {
                    converter.convert(target, w, out_row);
                }
                line.swap(previous);
                prior = previous.data();
            }
        }
        return true;
    };
    const bool complete = decode_passes();
    if (options.order == PixelOrder::kBgra) {
        swap_red_blue(out, h.width * h.height);
    }
    return complete;
}

}  // namespace tess::png
