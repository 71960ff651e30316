/*
 * Turns geometry into coverage: each fill walks the pixels of a bounding box, works out how much
 * of each pixel the figure covers, from 0 to 1, and blends the colour in by that share.
 * Coordinates are in device pixels with y growing downwards, and pixel x spans x to x + 1. Icons
 * are built as point lists, turned first and placed second, because the turn is around (0, 0), and
 * then filled.
 */
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace tess::artgen {
namespace {

// Samples per pixel side for polygons: 8 x 8 gives 65 coverage levels,
// more than the eye tells apart on a small icon.
constexpr int kGrid = 8;

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Even-odd test: a ray to the right of the point flips the answer at each edge it crosses. An
// empty polygon skips the loop and contains nothing.
bool inside(const Polygon& poly, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const PointF a = poly[i];
        const PointF b = poly[j];
        // Comparing both ends with the same strict test counts a shared corner once, and it
        // rejects level edges before the division by their zero height.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

}  // namespace

Polygon box(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Polygon bar(PointF a, PointF b, double thickness) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // Half the thickness along the edge normal. The points a and b must differ, since their
    // distance is the divisor.
    const double nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

void fill_rounded_rect(Canvas& canvas, RectF r, double radius, Rgb colour) {
    const double hx = r.w / 2, hy = r.h / 2;
    const double cx = r.x + hx, cy = r.y + hy;
    // A radius above half the shorter side would make the corners overlap; at exactly half, the
    // ends become semicircles.
    radius = std::min({radius, hx, hy});
    for (int y = static_cast<int>(std::floor(r.y)); y < static_cast<int>(std::ceil(r.y + r.h));
         ++y) {
        for (int x = static_cast<int>(std::floor(r.x)); x < static_cast<int>(std::ceil(r.x + r.w));
             ++x) {
            // Signed distance from the pixel centre to the rounded outline.
            const double qx = std::abs(x + 0.5 - cx) - (hx - radius);
            const double qy = std::abs(y + 0.5 - cy) - (hy - radius);
            const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
            // Negative inside, zero on the outline. A pixel centre half a pixel inside has d =
            // -0.5 and gets full cover, one on the outline gets 0.5, and one half a pixel outside
            // gets none, so straight edges on whole pixels stay sharp.
            const double d = outside + std::min(std::max(qx, qy), 0.0) - radius;
            canvas.blend(x, y, colour, clamp01(0.5 - d));
        }
    }
}

void fill_ring(Canvas& canvas, PointF c, double inner, double outer, Rgb colour) {
    for (int y = static_cast<int>(std::floor(c.y - outer)); y <= static_cast<int>(c.y + outer);
         ++y) {
        for (int x = static_cast<int>(std::floor(c.x - outer)); x <= static_cast<int>(c.x + outer);
             ++x) {
            const double d = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y);
            // The inner factor is skipped for a disc: at its very centre d is 0 and the factor
            // would be 0.5, leaving a pale dot.
            const double cover =
                clamp01(outer - d + 0.5) * (inner > 0 ? clamp01(d - inner + 0.5) : 1);
            canvas.blend(x, y, colour, cover);
        }
    }
}

void fill_shape(Canvas& canvas, const Shape& shape, Rgb colour) {
    // The inverted start values leave an empty shape with an empty range, so nothing is drawn.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Polygon& poly : shape) {
        for (const PointF p : poly) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y) {
        for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
            int hits = 0;
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    const double px = x + (sx + 0.5) / kGrid;
                    const double py = y + (sy + 0.5) / kGrid;
                    // A sample counts once however many polygons hold it, so overlapping parts
                    // show no seam. With 32 of 64 samples hit, the cover is 0.5.
                    if (std::any_of(shape.begin(), shape.end(),
                                    [&](const Polygon& poly) { return inside(poly, px, py); })) {
                        ++hits;
                    }
                }
            }
            canvas.blend(x, y, colour, static_cast<double>(hits) / (kGrid * kGrid));
        }
    }
}

Shape placed(const Shape& shape, PointF origin, double unit) {
    Shape out = shape;
    for (Polygon& poly : out) {
        for (PointF& p : poly) {
            p = {origin.x + p.x * unit, origin.y + p.y * unit};
        }
    }
    return out;
}

Shape rotated(const Shape& shape, int quarters) {
    Shape out = shape;
    for (Polygon& poly : out) {
        for (PointF& p : poly) {
            // The double remainder brings negative turns into 0 to 3: -1 becomes 3. Each step maps
            // (0, -5) to (5, 0), up to right, with no rounding from sines.
            for (int i = 0; i < ((quarters % 4) + 4) % 4; ++i) {
                p = {-p.y, p.x};
            }
        }
    }
    return out;
}

}  // namespace tess::artgen
