// decodePng: the chunk walk, then the scanlines of each pass in stream
// order, each unfiltered and converted straight into its place in the
// output. 8-bit RGBA images that are not interlaced are unfiltered directly
// into the output rows, which then serve as the previous line.
//
// The IDAT chunks are inflated where they lie in the file, one after the
// other, and the output is written once: nothing of the size of the image
// is held besides the output itself.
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
// Turns a PNG into four bytes per pixel in memory that the output callback supplies. decodePngTo
// gathers the chunks, checks the header and asks for the memory, then pulls one filtered line at a
// time from the stream, unfilters it against the line above and converts it. Plain and interlaced
// images share one loop over a table of passes. The loop's position lives in a Stop, so that after
// damage clear_rest can zero the rest while the rows already written stay.
struct Pass {
    uint32_t x0, y0, dx, dy;
};
// Adam7 (ISO/IEC 15948, 8.2).
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr Pass kWhole = {0, 0, 1, 1};

// Rounds up, so a partly filled last step still counts: size 5 with start 4 and step 8 gives (1 +
// 7) / 8 = 1, while size 4 gives 0. The test also keeps size - start from wrapping.
uint32_t pass_extent(uint32_t size, uint32_t start, uint32_t step) {
    return size > start ? (size - start + step - 1) / step : 0;
}

void swap_red_blue(uint8_t* row, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i, row += 4) {
        std::swap(row[0], row[2]);
    }
}

bool valid_header(const PngHeader& h, const PngOptions& options) {
    // The limit is divided by 4 bytes per pixel instead of multiplying the pixel count, which
    // keeps that factor out of the product.
    return is_valid_png_format(h.colour_type, h.bit_depth) && h.compression == 0 && h.filter == 0 &&
           h.interlace <= 1 && h.width != 0 && h.height != 0 && h.width <= kMaxPngSide &&
           h.height <= kMaxPngSide && size_t{h.width} * h.height <= options.max_output_bytes / 4;
}

// Where the scanlines stopped: pass `pass`, row `row` of it was not written.
struct Stop {
    int pass = 0;
    uint32_t row = 0;
};

// Zeros for every pixel from `stop` on, in the order the passes write them.
void clear_rest(uint8_t* out, const PngHeader& h, const Pass* passes, int pass_count, Stop stop) {
    const size_t stride = size_t{h.width} * 4;
    for (int p = stop.pass; p < pass_count; ++p) {
        const Pass& pass = passes[p];
        const uint32_t w = pass_extent(h.width, pass.x0, pass.dx);
        const uint32_t rows = pass_extent(h.height, pass.y0, pass.dy);
        // Only the pass that stopped resumes at its row; the later passes are cleared from their
        // first.
        for (uint32_t r = p == stop.pass ? stop.row : 0; r < rows; ++r) {
            uint8_t* row = out + (pass.y0 + size_t{r} * pass.dy) * stride;
            // Passes with dx 1 start at x0 0 and own whole rows. The others must touch only their
            // own pixels, because those between may hold data from earlier passes.
            if (pass.dx == 1) {
                std::memset(row, 0, stride);
                continue;
            }
            for (uint32_t i = 0; i < w; ++i) {
                std::memset(row + (pass.x0 + size_t{i} * pass.dx) * 4, 0, 4);
            }
        }
    }
}
}  // namespace

bool decodePngTo(const uint8_t* bytes, size_t count, const PngOutput& output,
                 const PngOptions& options) {
    auto fail = [&options](const char* why) {
        if (options.failure != nullptr) {
            *options.failure = why;
        }
        return false;
    };
    PngChunks chunks;
    // A failed walk is not reported yet: if a header was found, the caller still gets an image of
    // the right size, filled with zeros.
    const bool walked = walk_png_chunks(bytes, count, chunks);
    if (!chunks.has_header) {
        return fail("not a PNG file: no signature or no header chunk");
    }
    if (!valid_header(chunks.header, options)) {
        return fail("the header has an invalid or unsupported format, or the image is too large");
    }
    const PngHeader& h = chunks.header;
    // The callback must provide width * height * 4 bytes. After this call every failure with a
    // non-null buffer goes through clear_rest, so no pixel is left unset.
    uint8_t* const out = output(PngInfo{h.width, h.height, chunks.gamma});
    if (out == nullptr) {
        return fail("no memory for the image");
    }
    const bool interlaced = h.interlace == 1;
    const Pass* passes = interlaced ? kAdam7 : &kWhole;
    const int pass_count = interlaced ? 7 : 1;
    Stop stop;
    const bool palette = h.colour_type == 3;
    // The first reason that applies wins. A palette may have fewer entries than the depth can
    // index, but not more: at bit depth 2 the most is 4.
    const char* damage =
        !walked                     ? "a chunk is cut short or damaged"
        : chunks.image_data.empty() ? "there is no image data"
        : palette && (chunks.palette_entries == 0 || chunks.palette_entries > (1u << h.bit_depth))
            ? "the palette is missing or larger than the bit depth allows"
            : nullptr;
    if (damage != nullptr) {
        // Nothing has been decoded, so stop is still at pass 0, row 0 and the whole image is
        // cleared.
        clear_rest(out, h, passes, pass_count, stop);
        return fail(damage);
    }

    const unsigned pixel_bits = png_channels(h.colour_type) * h.bit_depth;
    // Filters refer back by whole bytes, so pixels smaller than a byte count as 1.
    const unsigned pixel_bytes = std::max(1u, pixel_bits / 8);
    // Lines are padded to a whole byte: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    auto line_bytes = [&](uint32_t width) { return (size_t{width} * pixel_bits + 7) / 8; };

    size_t total = 0;
    for (int p = 0; p < pass_count; ++p) {
        const uint32_t w = pass_extent(h.width, passes[p].x0, passes[p].dx);
        const uint32_t rows = pass_extent(h.height, passes[p].y0, passes[p].dy);
        // A pass without columns has no lines in the stream, not even filter bytes, so this must
        // agree with the skip in decode_passes. An interlaced 1x1 image at 32 bits per pixel
        // totals 1 + 4 = 5 bytes.
        if (w != 0) {
            total += (1 + line_bytes(w)) * rows;
        }
    }
    const size_t max_line = line_bytes(h.width);
    ScanlineStream stream(chunks.image_data.data(), chunks.image_data.size(), total, max_line + 1);
    const PngRowConverter converter(h, chunks, bytes);
    const bool bgra = options.order == PixelOrder::kBgra;
    // BGRA is excluded because swapping a finished row in place would spoil it as the previous
    // line for the next one.
    const bool direct = !interlaced && h.colour_type == 6 && h.bit_depth == 8 && !bgra;

    // Stands in for the line above the first row of each pass.
    std::vector<uint8_t> zero(max_line, 0);
    std::vector<uint8_t> line(max_line);
    std::vector<uint8_t> previous(max_line);
    std::vector<uint8_t> converted(interlaced ? size_t{h.width} * 4 : 0);
    const size_t out_stride = size_t{h.width} * 4;

    auto decode_passes = [&]() {
        for (; stop.pass < pass_count; ++stop.pass) {
            const Pass& pass = passes[stop.pass];
            const uint32_t w = pass_extent(h.width, pass.x0, pass.dx);
            const uint32_t rows = pass_extent(h.height, pass.y0, pass.dy);
            if (w == 0 || rows == 0) {
                continue;
            }
            const size_t size = line_bytes(w);
            const uint8_t* prior = zero.data();
            // Counting in stop.row itself means that an early return leaves it at the row that
            // failed, which clear_rest then zeros along with the rest.
            for (stop.row = 0; stop.row < rows; ++stop.row) {
                // One byte more than the pixels, for the filter type at the front of each line.
                const uint8_t* filtered = stream.next(size + 1);
                if (filtered == nullptr) {
                    damage = "the image data is cut short or damaged";
                    return false;
                }
                uint8_t* const out_row = out + (pass.y0 + size_t{stop.row} * pass.dy) * out_stride;
                uint8_t* const target = direct ? out_row : line.data();
                if (!unfilter_row(filtered[0], filtered + 1, prior, target, size, pixel_bytes)) {
                    damage = "a row has an unknown filter type";
                    return false;
                }
                if (direct) {
                    prior = out_row;
                    continue;
                }
                if (interlaced) {
                    converter.convert(target, w, converted.data());
                    if (bgra) {
                        swap_red_blue(converted.data(), w);
                    }
                    // Spreads the packed pixels of the pass over its columns: with x0 4 and dx 8
                    // they land at x = 4, 12, 20.
                    for (uint32_t i = 0; i < w; ++i) {
                        std::memcpy(out_row + (pass.x0 + size_t{i} * pass.dx) * 4,
                                    converted.data() + size_t{i} * 4, 4);
                    }
                } else {
                    converter.convert(target, w, out_row);
                    if (bgra) {
                        // While the row is still in the first-level cache.
                        swap_red_blue(out_row, w);
                    }
                }
                // The next row is filtered against the unfiltered bytes, not the converted pixels,
                // so those are kept. The swap hands the older buffer back for reuse, and prior
                // must be set again since the two change places each row.
                line.swap(previous);
                prior = previous.data();
            }
            stop.row = 0;
        }
        return true;
    };
    if (decode_passes()) {
        return true;
    }
    clear_rest(out, h, passes, pass_count, stop);
    return fail(damage);
}

bool decodePng(const uint8_t* bytes, size_t count, PngImage& image, const PngOptions& given) {
    // If decoding fails before the callback runs, the image keeps these defaults apart from the
    // failure text.
    image = PngImage{};
    PngOptions options = given;
    // Replaces any failure pointer in the given options, so the reason is stored in the image
    // only.
    options.failure = &image.failure;
    return decodePngTo(
        bytes, count,
        [&image](const PngInfo& info) {
            image.width = info.width;
            image.height = info.height;
            image.gamma = info.gamma;
            image.pixels.resize(size_t{info.width} * info.height * 4);
            return image.pixels.data();
        },
        options);
}

}  // namespace tess::png
