/*
 * Compares two screens pixel by pixel while forgiving small colour differences and small shifts. A
 * pixel that differs is still accepted if each image has the other's colour nearby; the rest are
 * counted and enclosed in a bounding box. Screens of different size are not compared further.
 */
#include "tools/golden/ScreenComparison.h"

#include <algorithm>
#include <cstdlib>

namespace tess::golden {

namespace {

// Each colour channel must be within the limit on its own; the top byte is ignored.
bool close(uint32_t a, uint32_t b, int channel) {
    for (int shift : {16, 8, 0}) {
        const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (std::abs(d) > channel)
            return false;
    }
    return true;
}

// Whether `image` has a colour close to `colour` within `reach` of (x, y).
bool near_colour(const ScreenImage& image, int x, int y, uint32_t colour, int reach, int channel) {
    // The window is cut off at the image borders, so pixels at the edge have fewer neighbours to
    // match.
    for (int ny = std::max(0, y - reach); ny <= std::min(image.height - 1, y + reach); ++ny) {
        for (int nx = std::max(0, x - reach); nx <= std::min(image.width - 1, x + reach); ++nx) {
            if (close(image.at(nx, ny), colour, channel))
                return true;
        }
    }
    return false;
}

}  // namespace

ScreenComparison compare_screens(const ScreenImage& golden, const ScreenImage& actual,
                                 const ScreenTolerance& tolerance) {
    ScreenComparison result;
    // The pixel counts are checked too, so that a wrong-sized buffer is rejected before any pixel
    // is read.
    result.same_size = golden.width == actual.width && golden.height == actual.height &&
                       golden.pixels.size() == actual.pixels.size() &&
                       golden.pixels.size() == static_cast<size_t>(golden.width) * golden.height;
    if (!result.same_size)
        return result;
    for (int y = 0; y < golden.height; ++y) {
        for (int x = 0; x < golden.width; ++x) {
            const uint32_t g = golden.at(x, y), a = actual.at(x, y);
            if (close(g, a, tolerance.channel))
                continue;
            // Both directions are needed. If a black line on white vanishes, the new white is
            // found near it in the golden image, but the black is not found in the actual one, so
            // the loss is counted.
            if (near_colour(golden, x, y, a, tolerance.reach, tolerance.channel) &&
                near_colour(actual, x, y, g, tolerance.reach, tolerance.channel))
                continue;
            if (result.unmatched == 0) {
                result.left = x;
                result.top = y;
                // Right and bottom are exclusive: a single bad pixel at (3, 4) gives the box 3, 4,
                // 4, 5.
                result.right = x + 1;
                result.bottom = y + 1;
            } else {
                result.left = std::min(result.left, x);
                result.top = std::min(result.top, y);
                result.right = std::max(result.right, x + 1);
                result.bottom = std::max(result.bottom, y + 1);
            }
            ++result.unmatched;
        }
    }
    return result;
}

}  // namespace tess::golden
