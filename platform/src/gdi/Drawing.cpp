// Pixels, solid fills, pens and lines. Lines are Bresenham's, leave out
// their last point (so a closed polyline draws every corner once), and a
// pen wider than one pixel stamps a square of its width at every point.
// Pen styles other than the null pen draw solid.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "DeviceContext.h"
#include "Rects.h"
#include "Region.h"

using namespace tess::platform;
using namespace tess::platform::gdi;

namespace {

bool visible(const DeviceContext& dc, int x, int y) {
    for (const RECT& c : dc.clip) {
        if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
            return true;
        }
    }
    return false;
}

// Fills `r` (surface coordinates) with `pixel` within the clip.
void fill(const DeviceContext& dc, const RECT& r, uint32_t pixel) {
    const Surface& s = *dc.surface;
    for (const RECT& c : dc.clip) {
        RECT piece = intersect(r, c);
        if (is_empty(piece)) {
            continue;
        }
        int n = piece.right - piece.left;
        for (int y = piece.top; y < piece.bottom; ++y) {
            if (s.is32()) {
                std::fill_n(s.row32(y) + piece.left, n, pixel);
            } else {
                for (int x = piece.left; x < piece.right; ++x) {
                    s.set(x, y, pixel);
                }
            }
        }
    }
}

void stamp(const DeviceContext& dc, int x, int y, int width, uint32_t pixel) {
    if (width <= 1) {
        if (visible(dc, x, y)) {
            dc.surface->set(x, y, pixel);
        }
        return;
    }
    int half = width / 2;
    fill(dc, RECT{x - half, y - half, x - half + width, y - half + width}, pixel);
}

// A line far longer than any surface is first cut to the clip's bounds
// (widened by the pen), so that stepping along it costs what can be seen.
// Shorter lines are stepped whole, so their pixels are exactly Bresenham's.
// False when nothing of the line can be seen.
bool clip_long_line(const DeviceContext& dc, int width, int& x0, int& y0, int& x1, int& y1) {
    constexpr int kLong = 1 << 16;
    if (std::abs(x1 - x0) <= kLong && std::abs(y1 - y0) <= kLong) {
        return true;
    }
    RECT b = bounds(dc.clip);
    double left = b.left - width, top = b.top - width, right = b.right + width,
           bottom = b.bottom + width;
    // Liang-Barsky: the part of the segment inside the box, as t0..t1.
    double dx = x1 - x0, dy = y1 - y0, t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) {
        return false;
    }
    int nx0 = static_cast<int>(std::lround(x0 + t0 * dx)),
        ny0 = static_cast<int>(std::lround(y0 + t0 * dy));
    int nx1 = static_cast<int>(std::lround(x0 + t1 * dx)),
        ny1 = static_cast<int>(std::lround(y0 + t1 * dy));
    x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
    return true;
}

// Draws from the current position to (x, y) in logical coordinates,
// leaving out (x, y), and moves the current position there.
void line_to(DeviceContext& dc, int x, int y) {
    x = clamp_coord(x), y = clamp_coord(y);
    int x0 = dc.position.x + dc.origin.x, y0 = dc.position.y + dc.origin.y;
    int x1 = x + dc.origin.x, y1 = y + dc.origin.y;
    dc.position = POINT{x, y};
    if (!dc.surface || !dc.pen || dc.pen->style == PS_NULL) {
        return;
    }
    uint32_t pixel = to_pixel(dc.pen->colour);
    int width = dc.pen->width;
    if (!clip_long_line(dc, width, x0, y0, x1, y1)) {
        return;
    }
    int ddx = std::abs(x1 - x0), ddy = -std::abs(y1 - y0);
    int step_x = x0 < x1 ? 1 : -1, step_y = y0 < y1 ? 1 : -1;
    int err = ddx + ddy;
    while (x0 != x1 || y0 != y1) {
        stamp(dc, x0, y0, width, pixel);
        int e2 = 2 * err;
        if (e2 >= ddy) {
            err += ddy;
            x0 += step_x;
        }
        if (e2 <= ddx) {
            err += ddx;
            y0 += step_y;
        }
    }
}

}  // namespace

extern "C" {

COLORREF GetPixel(HDC hdc, int x, int y) {
    auto dc = find_dc(hdc);
    if (!dc || !dc->surface) {
        return CLR_INVALID;
    }
    int sx = clamp_coord(int64_t{x} + dc->origin.x), sy = clamp_coord(int64_t{y} + dc->origin.y);
    if (!visible(*dc, sx, sy)) {
        return CLR_INVALID;
    }
    return to_colour(dc->surface->get(sx, sy));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    auto dc = find_dc(hdc);
    if (!dc || !dc->surface) {
        return CLR_INVALID;
    }
    int sx = clamp_coord(int64_t{x} + dc->origin.x), sy = clamp_coord(int64_t{y} + dc->origin.y);
    if (!visible(*dc, sx, sy)) {
        return CLR_INVALID;
    }
    dc->surface->set(sx, sy, to_pixel(colour));
    return colour & 0x00ffffffu;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return static_cast<HBRUSH>(
        HandleTable::instance().add(std::make_shared<Brush>(BS_SOLID, colour & 0x00ffffffu)));
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    auto dc = find_dc(hdc);
    auto b = HandleTable::instance().get<Brush>(brush);
    if (!dc || !b || rect == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (dc->surface && b->style != BS_NULL) {
        fill(*dc, offset(*rect, dc->origin.x, dc->origin.y), to_pixel(b->colour));
    }
    return 1;
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style < PS_SOLID || style > PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HPEN>(HandleTable::instance().add(
        std::make_shared<Pen>(style, std::clamp(width, 1, 1 << 12), colour & 0x00ffffffu)));
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    auto dc = find_dc(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = dc->position;
    }
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    auto dc = find_dc(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    line_to(*dc, x, y);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    auto dc = find_dc(hdc);
    if (!dc || points == nullptr || count < 2) {
        SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Polyline neither uses nor moves the current position.
    POINT saved = dc->position;
    dc->position = points[0];
    for (int i = 1; i < count; ++i) {
        line_to(*dc, points[i].x, points[i].y);
    }
    dc->position = saved;
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = find_dc(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    RECT r = clamped(normalised(left, top, right, bottom));
    if (!dc->surface || is_empty(r)) {
        return TRUE;
    }
    bool outline = dc->pen && dc->pen->style != PS_NULL;
    RECT inside = outline ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}
                          : RECT{r.left, r.top, r.right - 1, r.bottom - 1};
    if (dc->brush && dc->brush->style != BS_NULL) {
        fill(*dc, offset(inside, dc->origin.x, dc->origin.y), to_pixel(dc->brush->colour));
    }
    if (outline) {
        POINT saved = dc->position;
        dc->position = POINT{r.left, r.top};
        line_to(*dc, r.right - 1, r.top);
        line_to(*dc, r.right - 1, r.bottom - 1);
        line_to(*dc, r.left, r.bottom - 1);
        line_to(*dc, r.left, r.top);
        dc->position = saved;
    }
    return TRUE;
}

}  // extern "C"
