// The labels in the lens as a person sees them: the shipped art on the
// screen, the lens open over a key, the contrast of a label against its
// face measured on the screen's pixels. The lens blends its picture half and
// half with what lies behind it, so every measurement is made over a white
// screen and over the keyboard's own colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "input_method/tests/KeyboardHarness.h"

using namespace tess;
using namespace tess::testing;

namespace {

double linear(uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of a screen pixel (0x00RRGGBB).
double luminance(uint32_t pixel) {
    return 0.2126 * linear((pixel >> 16) & 0xFF) + 0.7152 * linear((pixel >> 8) & 0xFF) +
           0.0722 * linear(pixel & 0xFF);
}

double contrast(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the label inside the square of `radius` around (x, y):
// the face is the square's most frequent colour, the label its pixel that
// stands out most from the face (the core of a stroke, past the smoothing).
double labelContrast(const device::Screen& screen, int x, int y, int radius) {
    std::map<uint32_t, int> counts;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            ++counts[screen.pixel(x + dx, y + dy) & 0xFFFFFF];
        }
    }
    const uint32_t face =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double best = 1.0;
    for (const auto& [pixel, count] : counts) {
        best = std::max(best, contrast(pixel, face));
    }
    return best;
}

void fill(device::Screen& screen, int bottom, uint32_t colour) {
    for (int y = 0; y < bottom; ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            screen.pixels()[y * screen.width() + x] = colour;
        }
    }
}

}  // namespace

TEST(LensContrast, LabelsStandOutFromTheirFacesOverWhiteAndOverTheKeyboard) {
    // What the half-and-half blend leaves at best: no two colours blended
    // half with white differ by more than 3.98 : 1 (black on white). The
    // lens labels are near-black on white faces, 3.92 : 1 over white; the
    // pressed key's white label on its deep blue face keeps 3.57 : 1, the
    // blue's hue costing the rest. Over the darker keyboard both gain.
    const struct {
        const char* behind;
        uint32_t colour;
        double normal, pressed;
    } cases[] = {
        {"white", 0xFFFFFF, 3.85, 3.5},
        {"the keyboard's gutter", 0xD2D7DE, 4.3, 3.85},
        {"the keyboard's function keys", 0xACB5C2, 4.75, 4.2},
    };
    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        const int f = dpi == 96 ? 1 : 2;
        KeyboardHarness h(dpi, 240 * f, 320 * f);
        ASSERT_TRUE(h.ready);
        const KeyPos g{1, 5}, t{0, 5};
        ASSERT_EQ(h.keyboard->keyChar(g).ch, u'g');
        ASSERT_EQ(h.keyboard->keyChar(t).ch, u't');
        for (const auto& c : cases) {
            SCOPED_TRACE(c.behind);
            device::Screen& screen = *h.screen();
            fill(screen, h.panel_rect.top, c.colour);
            h.down(h.centre(g));
            h.advance(100);
            ASSERT_TRUE(h.lensShown());
            RECT lens{};
            GetWindowRect(h.lens_window, &lens);
            const int cx = (lens.left + lens.right) / 2, cy = (lens.top + lens.bottom) / 2;
            // The pressed key lies under the lens's centre, the key above it
            // a lens key's height higher.
            const int key_height = h.skin.key_rows[0][5].zoom_rect.height;
            const double pressed = labelContrast(screen, cx, cy, 9 * f);
            const double normal = labelContrast(screen, cx, cy - key_height, 9 * f);
            if (c.colour == 0xFFFFFF) {
                h.screenshot("lens_contrast_over_white_" + std::to_string(dpi));
            }
            h.up(h.centre(g));
            device::MessagePump::dispatch_pending();
            EXPECT_GE(pressed, c.pressed);
            EXPECT_GE(normal, c.normal);
            ::testing::Test::RecordProperty(
                std::to_string(dpi) + " dpi over " + c.behind,
                "pressed " + std::to_string(pressed) + ", normal " + std::to_string(normal));
        }
    }
}
