// PNG decoding and inflating, side by side with the peers: libpng (with the
// transforms that give our output rules), libspng, stb_image, and for
// inflate zlib and libdeflate. Outputs are checked equal before timing; an
// image on which any decoder disagrees is left out of its class (the count
// left out is reported as the "excluded" counter).
//
// The same work on every side. Our decoder reads chunk CRCs without
// checking them and ignores the zlib Adler-32, so the peers are told to skip
// both: libpng through its CRC actions and its Adler-32 option, libspng
// through its CRC action (which skips the Adler-32 as well) and its context
// flag; stb_image checks neither. Every decode goes into fresh memory that
// nobody cleared, as a program opening an image gets it. The inflate
// comparisons use raw DEFLATE streams on every side, so no side computes an
// Adler-32.
//
// Classes, all made at start-up (nothing is read from outside the
// repository): photographs (smooth gradients with grain) of 1600 x 1200 in
// every colour type, flat interface pictures, interlaced images, a
// 2400 x 1600 gradient filtered with Paeth throughout, and a set of small
// anti-aliased RGBA icons as a skin holds. Streams of about 10 KB, 100 KB
// and 10 MB of text and of photograph samples for inflate.
//
// Besides the time, each decoder reports the fresh page faults per image
// ("faults"), and ours the peak of the memory it holds besides its output
// ("peak_above_output_kB").
//
// Run: taskset -c N png_bench --benchmark_repetitions=10
//      --benchmark_enable_random_interleaving=true
// The ratios at the end pair each repetition of ours with the same
// repetition of the peer.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <malloc.h>
#include <spng.h>
#include <stb/stb_image.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "PeerRatios.h"
#include "common/png/Inflater.h"
#include "common/png/PngDecoder.h"
#include "common/tests/support/LibpngReference.h"

// Heap accounting for our decoder's peak memory: every operator new of the
// program is counted (the peers allocate with malloc and are not).
namespace {
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};
void count_new(void* p) {
    if (p != nullptr) {
        const size_t live = g_live += malloc_usable_size(p);
        size_t peak = g_peak.load();
        while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
        }
    }
}
}  // namespace

// Replacing the global operator new and delete pairs them with malloc and
// free; GCC cannot see that pairing inside the replacement itself.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    count_new(p);
    return p;
}
void* operator new[](size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    if (p != nullptr) {
        g_live -= malloc_usable_size(p);
        std::free(p);
    }
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, size_t) noexcept {
    operator delete(p);
}

namespace {
using Bytes = std::vector<uint8_t>;
using tess::bench::compare;
using tess::bench::Ratio;

struct Decoded {
    bool ok = false;
    uint32_t width = 0, height = 0;
    Bytes pixels;
};

// Fresh memory for w x h RGBA pixels, not cleared.
struct Fresh {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    uint8_t* make(uint32_t w, uint32_t h) {
        size = size_t{w} * h * 4;
        bytes.reset(new uint8_t[size]);
        return bytes.get();
    }
};

bool run_ours(const Bytes& file, Fresh& out) {
    return tess::png::decodePngTo(file.data(), file.size(), [&out](const tess::png::PngInfo& info) {
        return out.make(info.width, info.height);
    });
}

bool run_libpng(const Bytes& file, Fresh& out) {
    return tess::testing::libpng_decode_to(
        file.data(), file.size(), [&out](uint32_t w, uint32_t h) { return out.make(w, h); }, true);
}

bool run_spng(const Bytes& file, Fresh& out, uint32_t& w, uint32_t& h) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_IGNORE_ADLER32);
    spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE);
    size_t size = 0;
    spng_ihdr ihdr{};
    bool ok = spng_set_png_buffer(ctx, file.data(), file.size()) == 0 &&
              spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0 &&
              spng_get_ihdr(ctx, &ihdr) == 0;
    if (ok) {
        w = ihdr.width;
        h = ihdr.height;
        out.bytes.reset(new uint8_t[size]);
        out.size = size;
        ok = spng_decode_image(ctx, out.bytes.get(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
    }
    spng_ctx_free(ctx);
    return ok;
}

Decoded as_decoded(bool ok, uint32_t w, uint32_t h, const Fresh& out) {
    Decoded d;
    d.ok = ok;
    d.width = w;
    d.height = h;
    if (out.bytes) {
        d.pixels.assign(out.bytes.get(), out.bytes.get() + out.size);
    }
    return d;
}

Decoded decode_ours(const Bytes& file) {
    tess::png::PngImage image;
    const bool ok = tess::png::decodePng(file.data(), file.size(), image);
    Decoded d;
    d.ok = ok;
    d.width = image.width;
    d.height = image.height;
    d.pixels.assign(image.pixels.begin(), image.pixels.end());
    return d;
}
Decoded decode_libpng(const Bytes& file) {
    tess::testing::ReferenceImage image;
    Decoded d;
    d.ok = tess::testing::libpng_decode(file.data(), file.size(), image, true);
    d.width = image.width;
    d.height = image.height;
    d.pixels = std::move(image.pixels);
    return d;
}
Decoded decode_spng(const Bytes& file) {
    Fresh out;
    uint32_t w = 0, h = 0;
    const bool ok = run_spng(file, out, w, h);
    return as_decoded(ok, w, h, out);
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

// The timed calls: each decodes into fresh memory and returns its size.
size_t time_ours(const Bytes& file) {
    Fresh out;
    run_ours(file, out);
    return out.size;
}
size_t time_libpng(const Bytes& file) {
    Fresh out;
    run_libpng(file, out);
    return out.size;
}
size_t time_spng(const Bytes& file) {
    Fresh out;
    uint32_t w = 0, h = 0;
    run_spng(file, out, w, h);
    return out.size;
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

using Sample = std::function<uint16_t(uint32_t x, uint32_t y, int channel)>;

struct Encoding {
    uint32_t w, h;
    int depth;
    int colour_type;
    bool interlaced = false;
    int filter = PNG_ALL_FILTERS;  // libpng's own choice per row
};

Bytes encode_png(const Encoding& e, const Sample& sample) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngWriteBuffer out;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, write_memory, flush_memory);
    png_set_IHDR(png, info, e.w, e.h, e.depth, e.colour_type,
                 e.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, e.filter);
    const int channels = e.colour_type == PNG_COLOR_TYPE_RGB          ? 3
                         : e.colour_type == PNG_COLOR_TYPE_RGBA       ? 4
                         : e.colour_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                      : 1;
    if (e.colour_type == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        png_byte alpha[256];
        for (int i = 0; i < 256; ++i) {
            palette[i] = {png_byte(i), png_byte(255 - i), png_byte(i * 7)};
            alpha[i] = png_byte(i < 16 ? i * 16 : 255);
        }
        png_set_PLTE(png, info, palette, 1 << e.depth);
        png_set_tRNS(png, info, alpha, 1 << e.depth, nullptr);
    }
    png_write_info(png, info);
    const size_t row_bytes = (size_t(e.w) * channels * e.depth + 7) / 8;
    std::vector<Bytes> rows(e.h, Bytes(row_bytes));
    std::vector<png_bytep> pointers(e.h);
    for (uint32_t y = 0; y < e.h; ++y) {
        Bytes& row = rows[y];
        for (uint32_t x = 0; x < e.w; ++x) {
            for (int c = 0; c < channels; ++c) {
                const uint16_t v = sample(x, y, c);
                if (e.depth == 16) {
                    row[(size_t(x) * channels + c) * 2] = uint8_t(v >> 8);
                    row[(size_t(x) * channels + c) * 2 + 1] = uint8_t(v);
                } else if (e.depth == 8) {
                    row[size_t(x) * channels + c] = uint8_t(v >> 8);
                } else {
                    const size_t bit = size_t(x) * e.depth;
                    row[bit / 8] |= uint8_t((v >> (16 - e.depth)) << (8 - e.depth - bit % 8));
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

// Smooth gradients with grain, like a photograph.
uint16_t photo(uint32_t x, uint32_t y, int c) {
    static std::mt19937 rng(42);
    const double v = 0.5 + 0.25 * std::sin(x * 0.01 + c) + 0.2 * std::cos(y * 0.013 - c);
    return uint16_t(std::clamp(v * 65535.0 + double(int(rng() % 4096) - 2048), 0.0, 65535.0));
}
// Flat rectangles, like an interface picture.
uint16_t flat(uint32_t x, uint32_t y, int c) {
    const uint32_t cell = (x / 96) * 7 + (y / 64) * 13 + uint32_t(c) * 5;
    return uint16_t((cell * 2654435761u) >> 16);
}
// A clean diagonal gradient over the whole picture.
uint16_t gradient(uint32_t x, uint32_t y, int c) {
    const uint32_t v = (x * (3 + c) + y * (5 - c)) * 7;
    return uint16_t(c == 3 ? 0xFFFF - (v & 0x7FFF) : v);
}

// An icon: a disc of one hue with a lighter rim, anti-aliased edges on a
// transparent ground.
Sample icon(uint32_t side, int hue) {
    return [side, hue](uint32_t x, uint32_t y, int c) -> uint16_t {
        const double r = side / 2.0 - 1;
        const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
        const double d = std::sqrt(dx * dx + dy * dy);
        const double coverage = std::clamp(r - d + 0.5, 0.0, 1.0);
        if (c == 3) {
            return uint16_t(coverage * 65535);
        }
        const double shade = 0.35 + 0.5 * (d / r) * (d / r);
        const double channel = 0.5 + 0.5 * std::sin(hue + c * 2.1);
        return uint16_t(std::clamp(shade * channel, 0.0, 1.0) * 65535);
    };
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
    int hue = 0;
    for (uint32_t side : {16u, 24u, 32u, 48u, 64u, 128u}) {
        for (int i = 0; i < 8; ++i) {
            icons.files.push_back(
                encode_png({side, side, 8, PNG_COLOR_TYPE_RGBA}, icon(side, hue++)));
        }
    }
    classes.push_back(std::move(icons));
    struct Kind {
        const char* name;
        int depth;
        int colour_type;
    };
    const Kind kinds[] = {
        {"rgb8", 8, PNG_COLOR_TYPE_RGB},         {"rgba8", 8, PNG_COLOR_TYPE_RGBA},
        {"rgb16", 16, PNG_COLOR_TYPE_RGB},       {"rgba16", 16, PNG_COLOR_TYPE_RGBA},
        {"grey8", 8, PNG_COLOR_TYPE_GRAY},       {"grey_alpha8", 8, PNG_COLOR_TYPE_GA},
        {"grey16", 16, PNG_COLOR_TYPE_GRAY},     {"palette8", 8, PNG_COLOR_TYPE_PALETTE},
        {"palette4", 4, PNG_COLOR_TYPE_PALETTE}, {"grey1", 1, PNG_COLOR_TYPE_GRAY},
    };
    auto add = [&classes](std::string name, const Encoding& e, const Sample& sample) {
        ImageClass c{std::move(name), {}, 0};
        c.files.push_back(encode_png(e, sample));
        classes.push_back(std::move(c));
    };
    for (const Kind& k : kinds) {
        add(std::string(k.name) + "/photo", {1600, 1200, k.depth, k.colour_type}, photo);
    }
    for (const Kind& k : kinds) {
        if (k.depth == 8) {
            add(std::string(k.name) + "/flat", {1600, 1200, k.depth, k.colour_type}, flat);
        }
    }
    for (const Kind& k : kinds) {
        if (k.colour_type != PNG_COLOR_TYPE_GA && k.depth >= 8) {
            add(std::string(k.name) + "/photo/adam7", {1600, 1200, k.depth, k.colour_type, true},
                photo);
        }
    }
    add("rgb8/gradient/paeth", {2400, 1600, 8, PNG_COLOR_TYPE_RGB, false, PNG_FILTER_PAETH},
        gradient);
    add("rgba8/gradient/paeth", {2400, 1600, 8, PNG_COLOR_TYPE_RGBA, false, PNG_FILTER_PAETH},
        gradient);
    for (ImageClass& c : classes) {
        keep_agreed(c);
    }
    return classes;
}

long page_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void decode_class(benchmark::State& state, const Decoder& decoder, const ImageClass& c) {
    if (c.files.empty()) {
        state.SkipWithError("no image that every decoder decodes alike");
        return;
    }
    if (decoder.timed == time_ours) {
        // Peak of one decode of each file, above its output.
        size_t worst = 0;
        for (const Bytes& file : c.files) {
            Fresh out;
            const size_t before = g_live.load();
            g_peak.store(before);
            run_ours(file, out);
            const size_t output = out.bytes ? malloc_usable_size(out.bytes.get()) : 0;
            worst = std::max(worst, g_peak.load() - before - output);
        }
        state.counters["peak_above_output_kB"] = double(worst) / 1024;
    }
    size_t bytes = 0;
    const long faults_before = page_faults();
    for (auto _ : state) {
        for (const Bytes& file : c.files) {
            bytes += decoder.timed(file);
        }
    }
    const double decodes = double(state.iterations()) * double(c.files.size());
    state.counters["faults"] = double(page_faults() - faults_before) / decodes;
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["images"] = double(c.files.size());
    state.counters["excluded"] = double(c.excluded);
}

// --- Raw DEFLATE streams.

struct Stream {
    std::string name;
    Bytes raw;
    Bytes compressed;
};

Bytes text_data(size_t size) {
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

// RGB samples of a photograph, rows of 1600 pixels.
Bytes photo_data(size_t size) {
    Bytes out(size);
    for (size_t i = 0; i < size; ++i) {
        const uint32_t pixel = uint32_t(i / 3);
        out[i] = uint8_t(photo(pixel % 1600, pixel / 1600, int(i % 3)) >> 8);
    }
    return out;
}

Bytes deflate_raw(const Bytes& raw) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&z, uLong(raw.size())));
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = uInt(raw.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::vector<Stream> make_streams() {
    std::vector<Stream> streams;
    using Make = Bytes (*)(size_t);
    const std::pair<const char*, Make> contents[] = {{"text", text_data}, {"photo", photo_data}};
    for (auto [content, make] : contents) {
        for (auto [size_name, size] :
             {std::pair{"10KB", size_t{10000}}, std::pair{"100KB", size_t{100000}},
              std::pair{"10MB", size_t{10000000}}}) {
            Stream s{std::string(content) + "/" + size_name, make(size), {}};
            s.compressed = deflate_raw(s.raw);
            streams.push_back(std::move(s));
        }
    }
    return streams;
}

using Inflate = bool (*)(const Stream&, uint8_t* out);

bool inflate_ours(const Stream& s, uint8_t* out) {
    tess::png::Inflater inflater(s.compressed.data(), s.compressed.size(),
                                 tess::png::DeflateWrapper::kNone);
    size_t pos = 0;
    return inflater.inflate(out, pos, s.raw.size()) != tess::png::InflateStatus::kError &&
           pos == s.raw.size();
}
bool inflate_zlib(const Stream& s, uint8_t* out) {
    z_stream z{};
    inflateInit2(&z, -15);
    z.next_in = const_cast<Bytef*>(s.compressed.data());
    z.avail_in = uInt(s.compressed.size());
    z.next_out = out;
    z.avail_out = uInt(s.raw.size());
    const int status = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return status == Z_STREAM_END;
}
bool inflate_libdeflate(const Stream& s, uint8_t* out) {
    static libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    size_t n = 0;
    return libdeflate_deflate_decompress(d, s.compressed.data(), s.compressed.size(), out,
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
        for (const char* peer : {"libpng", "spng", "stb"}) {
            compare("decode/" + c.name + "/ours", "decode/" + c.name + "/" + peer, Ratio::kSpeedup);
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
        for (const char* peer : {"zlib", "libdeflate"}) {
            compare("inflate/" + s.name + "/ours", "inflate/" + s.name + "/" + peer,
                    Ratio::kSpeedup);
        }
    }
    return true;
}();
}  // namespace
