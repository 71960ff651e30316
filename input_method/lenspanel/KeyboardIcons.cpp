// The panel's two icons, bitmap resources 504 (32 x 16) and 505 (16 x 16):
// a small keyboard, dark body with light key caps and a space bar, on the
// mask grey RGB(192, 192, 192) that the image lists make transparent. The
// pixels are drawn once when the library is loaded and registered as the
// library's resources; they are withdrawn when it is unloaded.
#include <array>
#include <cstdint>

#include "ModuleResources.h"

namespace tess::lenspanel {

namespace {

constexpr uint32_t kMask = 0xC0C0C0;
constexpr uint32_t kBody = 0x303848;
constexpr uint32_t kCap = 0xF0F0F0;
constexpr uint32_t kSpace = 0xA8C8F0;

template <int W, int H>
struct Icon {
    std::array<uint32_t, W * H> pixels{};

    void fill(int left, int top, int right, int bottom, uint32_t colour) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                pixels[static_cast<size_t>(y * W + x)] = colour;
            }
        }
    }

    // Body from row 2 to H - 2; three rows of caps two pixels apart, keys
    // `pitch` wide; the bottom row a space bar across the middle half.
    explicit Icon(int pitch) {
        pixels.fill(kMask);
        fill(0, 2, W, H - 2, kBody);
        for (int row = 0; row < 3; ++row) {
            const int top = 4 + row * 3;
            const int inset = row == 1 ? pitch / 2 : 0;
            for (int x = 2 + inset; x + pitch - 1 <= W - 2; x += pitch) {
                fill(x, top, x + pitch - 1, top + 2, kCap);
            }
        }
        fill(W / 4, H - 4 - 1, W - W / 4, H - 3, kSpace);
    }
};

const Icon<32, 16> wide_icon(4);
const Icon<16, 16> narrow_icon(3);

const device::BitmapResource kIcons[] = {
    {504, 32, 16, wide_icon.pixels.data()},
    {505, 16, 16, narrow_icon.pixels.data()},
};

struct Registration {
    Registration() { device::ModuleResources::add_bitmaps(kIcons, kIcons, std::size(kIcons)); }
    ~Registration() { device::ModuleResources::remove_bitmaps(kIcons); }
};

const Registration registration;

}  // namespace

}  // namespace tess::lenspanel
