/*
 * Hands out the framebuffer that drawing goes to and turns pixels into PNG files. The current
 * screen lies either in the booted device's shared memory or in an allocation of this process; the
 * choice is cached under a mutex and made again when the device, its root or its size changes.
 * Screenshots and GDI bitmaps both end in write_png, which looks after the file and its
 * replacement and leaves the encoding to a libpng helper.
 */
#include "Screen.h"

#include <png.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "../src/HandleTable.h"
#include "../src/gdi/Bitmap.h"
#include "Device.h"
#include "SharedDevice.h"

namespace tess::device {

namespace {

// The cached screen and what it was made for; the fields change together under the mutex. A null
// `shared` marks a screen of this process alone.
struct Current {
    std::mutex mutex;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<SharedDevice> shared;  // the memory the screen lies in
    std::filesystem::path root;            // of the device the screen belongs to
};

Current& current_state() {
    static Current* c = new Current;  // drawing may happen in static destructors
    return *c;
}

}  // namespace

std::shared_ptr<Screen> Screen::current() {
    DeviceSettings settings;
    std::filesystem::path root;
    std::shared_ptr<SharedDevice> shared;
    // Asked before the lock below is taken, so this mutex is not held while SharedDevice takes its
    // own. Without a booted device the default settings and an empty root stand.
    if (Device::booted()) {
        settings = Device::settings();
        root = Device::root();
        shared = SharedDevice::current();
    }
    Current& c = current_state();
    std::lock_guard lock(c.mutex);
    if (shared) {
        // Comparing pointers is enough: the cache holds a reference to the old object, so a new
        // device cannot turn up at the same address.
        if (c.shared != shared) {
            c.screen = std::make_shared<Screen>(shared->width(), shared->height(), shared->pixels(),
                                                shared);
            c.shared = shared;
            c.root = root;
        }
        return c.screen;
    }
    // A private screen is also made anew when the cached one lay in shared memory, even if root
    // and size still match.
    if (!c.screen || c.shared || c.root != root || c.screen->width() != settings.screen_width ||
        c.screen->height() != settings.screen_height) {
        c.screen = std::make_shared<Screen>(settings.screen_width, settings.screen_height);
        c.shared = nullptr;
        c.root = root;
    }
    return c.screen;
}

Screen::Screen(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
    // The trailing parentheses zero the pixels, so the screen starts black. `keep_` takes over the
    // array and its deleter, while `pixels_` is only a plain pointer into it.
    std::shared_ptr<uint32_t[]> own(new uint32_t[static_cast<size_t>(width_) * height_]());
    pixels_ = own.get();
    keep_ = std::move(own);
}

// Takes the size as given, without raising it to 1: `pixels` must hold width * height values for
// as long as `keep` lives.
Screen::Screen(int width, int height, uint32_t* pixels, std::shared_ptr<void> keep)
    : width_(width), height_(height), keep_(std::move(keep)), pixels_(pixels) {}

uint32_t Screen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    // On a screen 240 wide, (3, 2) is index 483. The mask drops the spare byte, which drawing may
    // have left set.
    return pixels_[static_cast<size_t>(y) * width_ + x] & 0x00ffffffu;
}

void Screen::clear(uint32_t pixel) {
    std::fill_n(pixels_, static_cast<size_t>(width_) * height_, pixel);
}

bool Screen::screenshot(const std::filesystem::path& file) const {
    return write_png(file, pixels_, width_, height_, static_cast<ptrdiff_t>(width_) * 4);
}

namespace {

// The picture as RGB into an open file; false when libpng or the file fails.
bool write_png_to(FILE* out, const uint32_t* top_row, int width, int height,
                  ptrdiff_t stride_bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Allocated before setjmp, so a libpng error that jumps back does not skip its destructor.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    bool ok = false;
    // With no error handlers given, libpng reports a failure by jumping back here with a nonzero
    // value; the block is then skipped and `ok` is still false.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const auto* base = reinterpret_cast<const uint8_t*>(top_row);
        for (int y = 0; y < height; ++y) {
            // The stride counts bytes, hence the byte pointer. With a stride of -960, row 2 starts
            // 1920 bytes before `top_row`.
            const auto* src = reinterpret_cast<const uint32_t*>(base + y * stride_bytes);
            for (int x = 0; x < width; ++x) {
                // 0x00112233 becomes the bytes 0x11, 0x22, 0x33; each cast keeps the low eight
                // bits.
                row[x * 3] = static_cast<png_byte>(src[x] >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(src[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

}  // namespace

bool Screen::write_png(const std::filesystem::path& file, const uint32_t* top_row, int width,
                       int height, ptrdiff_t stride_bytes) {
    if (top_row == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    // Written beside and renamed when whole: a write that fails (a full
    // disk) leaves no empty or cut picture, and an older picture of the
    // same name stays as it was. A link is followed to the file it names;
    // what is no file (a device, a pipe) is written straight, never
    // replaced.
    namespace fs = std::filesystem;
    std::error_code ec;
    // A name that does not exist yet is the usual case, not an error.
    const fs::file_status status = fs::status(file, ec);
    ec.clear();
    const bool straight = fs::exists(status) && !fs::is_regular_file(status);
    // Resolving the link first makes the rename below replace the file it names, not the link
    // itself.
    const fs::path target = fs::is_regular_file(status) ? fs::canonical(file, ec) : file;
    if (ec)
        return false;
    // Appended to the whole name ("a.png" gives "a.png.partial"), which keeps it in the target's
    // folder, so the rename need not cross file systems.
    fs::path partial = target;
    partial += ".partial";
    FILE* out = std::fopen((straight ? target : partial).string().c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    bool ok = write_png_to(out, top_row, width, height, stride_bytes);
    // fclose comes first in the condition so that it runs even after a failed encoding. It also
    // flushes the last buffered bytes, so a full disk may show only here.
    ok = std::fclose(out) == 0 && ok;
    if (straight)
        return ok;
    if (ok)
        fs::rename(partial, target, ec);
    if (!ok || ec) {
        // `ec` is reused for the removal, whose outcome does not matter: the answer is false
        // either way.
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

bool Screen::save_bitmap(HBITMAP bitmap, const std::filesystem::path& file) {
    auto bm = platform::HandleTable::instance().get<platform::gdi::Bitmap>(bitmap);
    if (!bm || !bm->surface) {
        return false;
    }
    const platform::gdi::Surface& s = *bm->surface;
    // 32-bit rows go to the writer where they lie, with the surface's own stride. Other formats
    // are first converted row by row into a packed top-down copy, hence the stride of width * 4
    // below.
    if (s.is32()) {
        return write_png(file, s.row32(0), s.width(), s.height(), s.row_stride());
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(s.width()) * s.height());
    for (int y = 0; y < s.height(); ++y) {
        s.load(0, y, s.width(), pixels.data() + static_cast<size_t>(y) * s.width());
    }
    return write_png(file, pixels.data(), s.width(), s.height(),
                     static_cast<ptrdiff_t>(s.width()) * 4);
}

}  // namespace tess::device
