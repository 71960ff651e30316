#include "common/images/NineGridMap.h"

#include <cstdint>

#include "common/images/NineGrid.h"

namespace tess {

namespace {

// The sampling of a stretched block transfer: destination i of `dest_len`
// takes the source at the centre of its footprint.
int stretch_sample(int i, int src_len, int dest_len) {
    return static_cast<int>((int64_t{2} * i + 1) * src_len / (int64_t{2} * dest_len));
}

// One axis: a, b, c, d are P1..P4 on it. `one_pixel_fill` tells whether the
// drawing fills this axis's centre band from one pixel (the other axis's
// one-pixel rule), which a scale of 1 keeps a product.
bool map_one_axis(int a, int b, int c, int d, bool stretch, int extent, int image_extent,
                  std::vector<int>& out) {
    int near_border = b - a, far_border = d - c;
    const int centre = c - b;
    if (near_border < 0 || far_border < 0 || centre < 0) {
        return false;
    }
    fit_borders(near_border, far_border, extent);
    const int middle = extent - near_border - far_border;
    if (middle > 0 && centre < 1) {
        return false;  // a part with room and nothing to draw it from
    }
    out.resize(static_cast<size_t>(extent));
    int i = 0;
    for (; i < near_border; ++i) {
        out[i] = a + i;
    }
    // The edges along this part start at a + near border, the centre at b;
    // they differ only when the borders shrank, and then there is no middle.
    const int base = a + near_border;
    for (int j = 0; j < middle; ++j, ++i) {
        out[i] = base + (stretch ? stretch_sample(j, centre, middle) : j % centre);
    }
    for (int k = 0; k < far_border; ++k, ++i) {
        out[i] = d - far_border + k;
    }
    for (int v : out) {
        if (v < 0 || v >= image_extent) {
            return false;
        }
    }
    return true;
}

// True when drawNineGrid would fill some non-empty part from a single pixel.
bool fills_from_one_pixel(const Picture& picture, int s, int width, int height) {
    const POINT p1 = picture.p1(), p2 = picture.p2(), p3 = picture.p3(), p4 = picture.p4();
    int l = p2.x - p1.x, r = p4.x - p3.x, t = p2.y - p1.y, b = p4.y - p3.y;
    const int cw = p3.x - p2.x, ch = p3.y - p2.y;
    fit_borders(l, r, width);
    fit_borders(t, b, height);
    const int dw = width - l - r, dh = height - t - b;
    const bool sides = dh > 0 && ch == s && (l == s || r == s);
    const bool bands = dw > 0 && cw == s && (t == s || b == s);
    const bool centre = dw > 0 && dh > 0 && cw == s && ch == s;
    return sides || bands || centre;
}

}  // namespace

std::optional<NineGridMap> nine_grid_map(const Picture& picture, int scale, int width, int height,
                                         int image_width, int image_height) {
    if (width < 1 || height < 1) {
        return std::nullopt;
    }
    // With a scale of 1 a one-pixel fill is the pixel the map names anyway.
    if (scale != 1 && fills_from_one_pixel(picture, scale, width, height)) {
        return std::nullopt;
    }
    NineGridMap map;
    const POINT p1 = picture.p1(), p2 = picture.p2(), p3 = picture.p3(), p4 = picture.p4();
    if (!map_one_axis(p1.x, p2.x, p3.x, p4.x, picture.stretch(), width, image_width, map.columns) ||
        !map_one_axis(p1.y, p2.y, p3.y, p4.y, picture.stretch(), height, image_height, map.rows)) {
        return std::nullopt;
    }
    return map;
}

}  // namespace tess
