#include "common/images/NineGridMap.h"

#include <algorithm>
#include <cstdint>

#include "common/images/NineGrid.h"

namespace tess {

namespace {

// One axis: a, b, c, d are P1..P4 on it. A stretched part samples the
// source at the centre of each destination pixel's footprint, as a
// stretching block transfer does: destination j of `middle` takes
// ((2 j + 1) centre) / (2 middle), stepped here without a division per
// pixel. Enlarged, each source pixel i fills a run of destination pixels,
// those with 2 i middle <= (2 j + 1) centre < 2 (i + 1) middle, so the
// next run starts at ceil((2 (i + 1) middle - centre) / (2 centre)): one
// step per source pixel and a fill, instead of one step per destination
// pixel.
bool map_one_axis(int a, int b, int c, int d, bool stretch, int extent, int image_extent,
                  std::vector<int>& out) {
    int near_fitted = b - a, far_fitted = d - c;
    const int centre = c - b;
    if (near_fitted < 0 || far_fitted < 0 || centre < 0) {
        return false;
    }
    fit_borders(near_fitted, far_fitted, extent);
    // Copies the loops below can keep in registers.
    const int near_border = near_fitted, far_border = far_fitted;
    const int middle = extent - near_border - far_border;
    if (middle > 0 && centre < 1) {
        return false;  // a part with room and nothing to draw it from
    }
    // The edges along this part start at a + near border, the centre at b;
    // they differ only when the borders shrank, and then there is no middle.
    const int base = a + near_border;
    const int far_start = d - far_border;
    // Every column or row the axis names lies in the image: the borders'
    // ends and the lowest and highest sample of the middle.
    auto inside = [image_extent](int from, int to) { return from >= 0 && to < image_extent; };
    const int64_t den = int64_t{2} * middle;
    // Enlarged or 1:1, the samples run from 0 to centre - 1.
    const bool enlarged = stretch && middle > 0 && centre <= middle;
    const bool shrunk = stretch && middle > 0 && centre > middle;
    const int first_sample = shrunk ? static_cast<int>(centre / den) : 0;
    const int last_sample = middle < 1 ? 0
                            : shrunk
                                ? static_cast<int>((int64_t{2} * (middle - 1) + 1) * centre / den)
                                : std::min(middle, centre) - 1;
    if ((near_border > 0 && !inside(a, a + near_border - 1)) ||
        (middle > 0 && !inside(base + first_sample, base + last_sample)) ||
        (far_border > 0 && !inside(far_start, d - 1))) {
        return false;
    }
    out.resize(static_cast<size_t>(extent) + kMapRoom);
    int* o = out.data();
    for (int i = 0; i < near_border; ++i) {
        *o++ = a + i;
    }
    if (enlarged) {
        // The starts over 2 centre, as quotient and remainder, from the one
        // division middle = step_q centre + m: the second run starts at
        // (2 middle - centre) / (2 centre), and each next one 2 middle later.
        const int64_t runs_den = int64_t{2} * centre;
        const int step_q = middle / centre;
        const int64_t step_r = int64_t{2} * (middle % centre);
        int64_t q = step_r >= centre ? step_q : step_q - 1;
        int64_t r = step_r >= centre ? step_r - centre : step_r + centre;
        int* run = o;
        for (int i = 0; i < centre; ++i) {
            int* end = o + std::min<int64_t>(q + (r != 0), middle);
            // Four at a time past the run's end: what lies there is written
            // again by the runs and the border after it, or is the room.
            const int v = base + i;
            for (int* p = run; p < end; p += 4) {
                p[0] = v;
                p[1] = v;
                p[2] = v;
                p[3] = v;
            }
            run = end;
            r += step_r;
            const bool carry = r >= runs_den;
            q += step_q + carry;
            r -= carry ? runs_den : 0;
        }
        o = run;  // the last run ends at middle
    } else if (shrunk) {
        const int64_t step = int64_t{2} * centre;
        int64_t q = centre / den, r = centre % den;
        const int64_t step_q = step / den, step_r = step % den;
        for (int j = 0; j < middle; ++j) {
            *o++ = base + static_cast<int>(q);
            r += step_r;
            const bool carry = r >= den;
            q += step_q + carry;
            r -= carry ? den : 0;
        }
    } else if (middle > 0) {
        for (int j = 0, t = 0; j < middle; ++j) {
            *o++ = base + t;
            t = t + 1 == centre ? 0 : t + 1;
        }
    }
    for (int k = 0; k < far_border; ++k) {
        *o++ = far_start + k;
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

bool nine_grid_map(const Picture& picture, int scale, int width, int height, int image_width,
                   int image_height, NineGridMap& map) {
    if (width < 1 || height < 1) {
        return false;
    }
    // With a scale of 1 a one-pixel fill is the pixel the map names anyway.
    if (scale != 1 && fills_from_one_pixel(picture, scale, width, height)) {
        return false;
    }
    const POINT p1 = picture.p1(), p2 = picture.p2(), p3 = picture.p3(), p4 = picture.p4();
    if (!map_one_axis(p1.x, p2.x, p3.x, p4.x, picture.stretch(), width, image_width, map.columns) ||
        !map_one_axis(p1.y, p2.y, p3.y, p4.y, picture.stretch(), height, image_height, map.rows)) {
        return false;
    }
    return true;
}

}  // namespace tess
