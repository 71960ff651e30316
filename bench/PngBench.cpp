// PNG decoding and inflating, side by side with the peers: libpng (with the
// transforms that give our output rules), libspng, stb_image, and for
// inflate zlib and libdeflate. Outputs are checked equal before timing; an
// image on which any decoder disagrees is left out of its class (the count
// left out is reported as the "excluded" counter).
//
// Classes: the icon themes under /usr/share/icons (small RGBA images, as a
// skin holds), images made at start-up in every colour type, interlaced and
// not, from photographic noise and flat colour, and zlib streams of about
// 10 KB, 100 KB and 10 MB of mixed text and binary.
//
// Run: png_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//      --benchmark_report_aggregates_only=true
// and compare the medians (bytes_per_second).
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <spng.h>
#include <stb/stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/png/Inflater.h"
#include "common/png/PngDecoder.h"
#include "common/tests/support/LibpngReference.h"
#include "common/tests/support/TestFiles.h"

namespace {
using Bytes = std::vector<uint8_t>;

struct Decoded {
    bool ok = false;
    uint32_t width = 0, height = 0;
    Bytes pixels;
};

Decoded decode_ours(const Bytes& file) {
    tess::png::PngImage image;
    Decoded d;
    d.ok = tess::png::decodePng(file.data(), file.size(), image);
    d.width = image.width;
    d.height = image.height;
    d.pixels = std::move(image.pixels);
    return d;
}

Decoded decode_libpng(const Bytes& file) {
    tess::testing::ReferenceImage image;
    Decoded d;
    d.ok = tess::testing::libpng_decode(file.data(), file.size(), image);
    d.width = image.width;
    d.height = image.height;
    d.pixels = std::move(image.pixels);
    return d;
}

Decoded decode_spng(const Bytes& file) {
    Decoded d;
    spng_ctx* ctx = spng_ctx_new(0);
    size_t size = 0;
    spng_ihdr ihdr{};
    if (spng_set_png_buffer(ctx, file.data(), file.size()) == 0 &&
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0 &&
        spng_get_ihdr(ctx, &ihdr) == 0) {
        d.pixels.resize(size);
        d.ok = spng_decode_image(ctx, d.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
        d.width = ihdr.width;
        d.height = ihdr.height;
    }
    spng_ctx_free(ctx);
    return d;
}

Decoded decode_stb(const Bytes& file) {
    Decoded d;
    int w = 0, h = 0, n = 0;
    stbi_uc* p = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &n, 4);
    if (p != nullptr) {
        d.ok = true;
        d.width = uint32_t(w);
        d.height = uint32_t(h);
        d.pixels.assign(p, p + size_t(w) * size_t(h) * 4);
        stbi_image_free(p);
    }
    return d;
}

// The timed calls: each returns a fresh output, as a loader would get.
size_t time_ours(const Bytes& file) {
    tess::png::PngImage image;
    tess::png::decodePng(file.data(), file.size(), image);
    return image.pixels.size();
}
size_t time_libpng(const Bytes& file) {
    return decode_libpng(file).pixels.size();
}
size_t time_spng(const Bytes& file) {
    spng_ctx* ctx = spng_ctx_new(0);
    size_t size = 0;
    spng_set_png_buffer(ctx, file.data(), file.size());
    spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
    std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
    spng_decode_image(ctx, out.get(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    spng_ctx_free(ctx);
    return size;
}
size_t time_stb(const Bytes& file) {
    int w = 0, h = 0, n = 0;
    stbi_uc* p = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &n, 4);
    stbi_image_free(p);
    return size_t(w) * size_t(h) * 4;
}

struct Decoder {
    const char* name;
    Decoded (*decode)(const Bytes&);
    size_t (*timed)(const Bytes&);
};
const Decoder kDecoders[] = {{"ours", decode_ours, time_ours},
                             {"libpng", decode_libpng, time_libpng},
                             {"spng", decode_spng, time_spng},
                             {"stb", decode_stb, time_stb}};

// --- Images made at start-up, written with libpng at its default level.

struct PngWriteBuffer {
    Bytes bytes;
};
void write_memory(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<PngWriteBuffer*>(png_get_io_ptr(png));
    out->bytes.insert(out->bytes.end(), data, data + n);
}
void flush_memory(png_structp) {}

Bytes encode_png(uint32_t w, uint32_t h, int depth, int colour_type, bool interlaced,
                 const std::function<uint16_t(uint32_t x, uint32_t y, int channel)>& sample) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngWriteBuffer out;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, write_memory, flush_memory);
    png_set_IHDR(png, info, w, h, depth, colour_type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int channels = colour_type == PNG_COLOR_TYPE_RGB          ? 3
                         : colour_type == PNG_COLOR_TYPE_RGBA       ? 4
                         : colour_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                    : 1;
    if (colour_type == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        png_byte alpha[256];
        for (int i = 0; i < 256; ++i) {
            palette[i] = {png_byte(i), png_byte(255 - i), png_byte(i * 7)};
            alpha[i] = png_byte(i < 16 ? i * 16 : 255);
        }
        png_set_PLTE(png, info, palette, 1 << depth);
        png_set_tRNS(png, info, alpha, 1 << depth, nullptr);
    }
    png_write_info(png, info);
    const size_t row_bytes = (size_t(w) * channels * depth + 7) / 8;
    std::vector<Bytes> rows(h, Bytes(row_bytes));
    std::vector<png_bytep> pointers(h);
    for (uint32_t y = 0; y < h; ++y) {
        Bytes& row = rows[y];
        for (uint32_t x = 0; x < w; ++x) {
            for (int c = 0; c < channels; ++c) {
                const uint16_t v = sample(x, y, c);
                if (depth == 16) {
                    row[(size_t(x) * channels + c) * 2] = uint8_t(v >> 8);
                    row[(size_t(x) * channels + c) * 2 + 1] = uint8_t(v);
                } else if (depth == 8) {
                    row[size_t(x) * channels + c] = uint8_t(v >> 8);
                } else {
                    const size_t bit = size_t(x) * depth;
                    row[bit / 8] |= uint8_t((v >> (16 - depth)) << (8 - depth - bit % 8));
                }
            }
        }
        pointers[y] = row.data();
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out.bytes;
}

// Smooth gradients with grain, like a photograph; and flat rectangles,
// like an interface picture.
uint16_t photo(uint32_t x, uint32_t y, int c) {
    static std::mt19937 rng(42);
    const double v = 0.5 + 0.25 * std::sin(x * 0.01 + c) + 0.2 * std::cos(y * 0.013 - c);
    return uint16_t(std::clamp(v * 65535.0 + double(int(rng() % 4096) - 2048), 0.0, 65535.0));
}
uint16_t flat(uint32_t x, uint32_t y, int c) {
    const uint32_t cell = (x / 96) * 7 + (y / 64) * 13 + uint32_t(c) * 5;
    return uint16_t((cell * 2654435761u) >> 16);
}

struct ImageClass {
    std::string name;
    std::vector<Bytes> files;
    int excluded = 0;
};

// Keeps the files that every decoder decodes, to the same pixels.
void keep_agreed(ImageClass& c) {
    std::vector<Bytes> kept;
    for (Bytes& file : c.files) {
        const Decoded ours = decode_ours(file);
        bool same = ours.ok;
        for (const Decoder& d : kDecoders) {
            const Decoded other = d.decode(file);
            same = same && other.ok && other.width == ours.width && other.height == ours.height &&
                   other.pixels == ours.pixels;
        }
        if (same) {
            kept.push_back(std::move(file));
        } else {
            ++c.excluded;
        }
    }
    c.files = std::move(kept);
}

std::vector<ImageClass> make_image_classes() {
    std::vector<ImageClass> classes;
    ImageClass icons{"icons", {}, 0};
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/icons", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".png") {
            paths.push_back(it->path());
        }
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
        icons.files.push_back(tess::testing::read_file(p));
    }
    if (!icons.files.empty()) {
        classes.push_back(std::move(icons));
    }
    struct Kind {
        const char* name;
        int depth;
        int colour_type;
        uint32_t side;
    } kinds[] = {
        {"rgba8", 8, PNG_COLOR_TYPE_RGBA, 2048},
        {"rgb8", 8, PNG_COLOR_TYPE_RGB, 2048},
        {"grey8", 8, PNG_COLOR_TYPE_GRAY, 2048},
        {"palette8", 8, PNG_COLOR_TYPE_PALETTE, 2048},
        {"grey_alpha8", 8, PNG_COLOR_TYPE_GA, 1024},
        {"rgba16", 16, PNG_COLOR_TYPE_RGBA, 1024},
        {"rgb16", 16, PNG_COLOR_TYPE_RGB, 1024},
        {"grey16", 16, PNG_COLOR_TYPE_GRAY, 1024},
        {"palette4", 4, PNG_COLOR_TYPE_PALETTE, 1024},
        {"grey1", 1, PNG_COLOR_TYPE_GRAY, 1024},
    };
    for (const Kind& k : kinds) {
        for (bool interlaced : {false, true}) {
            using Sample = uint16_t (*)(uint32_t, uint32_t, int);
            const std::pair<const char*, Sample> contents[] = {{"photo", photo}, {"flat", flat}};
            for (auto [content, sample] : contents) {
                if (interlaced && std::string(content) == "flat") {
                    continue;
                }
                ImageClass c{std::string(k.name) + "/" + content + "/" + std::to_string(k.side) +
                                 (interlaced ? "/adam7" : ""),
                             {},
                             0};
                c.files.push_back(
                    encode_png(k.side, k.side, k.depth, k.colour_type, interlaced, sample));
                classes.push_back(std::move(c));
            }
        }
    }
    for (ImageClass& c : classes) {
        keep_agreed(c);
    }
    return classes;
}

void decode_class(benchmark::State& state, const Decoder& decoder, const ImageClass& c) {
    size_t bytes = 0;
    for (auto _ : state) {
        for (const Bytes& file : c.files) {
            bytes += decoder.timed(file);
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["images"] = double(c.files.size());
    state.counters["excluded"] = double(c.excluded);
}

// --- zlib streams.

struct Stream {
    std::string name;
    Bytes raw;
    Bytes compressed;
};

Bytes mixed_data(size_t size) {
    std::mt19937 rng(9);
    const std::string words[] = {
        "keyboard ", "lens ", "layout ", "skin ",   "picture ",
        "the ",      "of ",   "and ",    "stylus ", "<form name=\"main\"> "};
    Bytes out;
    while (out.size() < size) {
        if (rng() % 4 == 0) {
            // A run of binary: a small table of integers, as in a skin blob.
            for (int i = 0; i < 256; ++i) {
                const uint32_t v = rng() % 1000;
                out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), 0, 0});
            }
        } else {
            for (int i = 0; i < 64; ++i) {
                const std::string& w = words[rng() % 10];
                out.insert(out.end(), w.begin(), w.end());
            }
        }
    }
    out.resize(size);
    return out;
}

std::vector<Stream> make_streams() {
    std::vector<Stream> streams;
    for (auto [name, size] : {std::pair{"10KB", size_t{10000}}, std::pair{"100KB", size_t{100000}},
                              std::pair{"10MB", size_t{10000000}}}) {
        Stream s{name, mixed_data(size), {}};
        uLongf n = compressBound(uLong(size));
        s.compressed.resize(n);
        compress2(s.compressed.data(), &n, s.raw.data(), uLong(size), 6);
        s.compressed.resize(n);
        streams.push_back(std::move(s));
    }
    return streams;
}

using Inflate = bool (*)(const Stream&, uint8_t* out);

bool inflate_ours(const Stream& s, uint8_t* out) {
    tess::png::Inflater inflater(s.compressed.data(), s.compressed.size());
    size_t pos = 0;
    return inflater.inflate(out, pos, s.raw.size()) != tess::png::InflateStatus::kError &&
           pos == s.raw.size();
}
bool inflate_zlib(const Stream& s, uint8_t* out) {
    uLongf n = uLongf(s.raw.size());
    return uncompress(out, &n, s.compressed.data(), uLong(s.compressed.size())) == Z_OK;
}
bool inflate_libdeflate(const Stream& s, uint8_t* out) {
    static libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    size_t n = 0;
    return libdeflate_zlib_decompress(d, s.compressed.data(), s.compressed.size(), out,
                                      s.raw.size(), &n) == LIBDEFLATE_SUCCESS;
}

void inflate_stream(benchmark::State& state, Inflate inflate, const Stream& s) {
    Bytes out(s.raw.size() + tess::png::Inflater::kOutputSlack);
    if (!inflate(s, out.data()) || !std::equal(s.raw.begin(), s.raw.end(), out.begin())) {
        state.SkipWithError("output differs");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(inflate(s, out.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * s.raw.size()));
}

const bool kRegistered = [] {
    static const std::vector<ImageClass> classes = make_image_classes();
    for (const ImageClass& c : classes) {
        for (const Decoder& d : kDecoders) {
            benchmark::RegisterBenchmark(("decode/" + c.name + "/" + d.name).c_str(),
                                         [&d, &c](benchmark::State& s) { decode_class(s, d, c); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    static const std::vector<Stream> streams = make_streams();
    const std::pair<const char*, Inflate> inflaters[] = {
        {"ours", inflate_ours}, {"zlib", inflate_zlib}, {"libdeflate", inflate_libdeflate}};
    for (const Stream& s : streams) {
        for (const auto& [name, fn] : inflaters) {
            benchmark::RegisterBenchmark(
                ("inflate/" + s.name + "/" + name).c_str(),
                [fn = fn, &s](benchmark::State& st) { inflate_stream(st, fn, s); })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }
    }
    return true;
}();
}  // namespace
