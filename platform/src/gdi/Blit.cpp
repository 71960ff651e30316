// Block transfers: BitBlt, StretchBlt and PatBlt. The destination rectangle
// is cut by every rectangle of the destination's clip and by what the
// source surface holds; each piece runs one row kernel per row. When source
// and destination share a surface and their areas meet, the source area is
// first copied aside, so overlapping copies come out as if the source had
// been read whole before anything was written, as on the device.
#include <algorithm>
#include <vector>

#include "DeviceContext.h"
#include "RasterOps.h"
#include "Rects.h"

using namespace tess::platform;
using namespace tess::platform::gdi;

namespace {

uint32_t pattern_of(const DeviceContext& dc, bool& paints) {
    paints = dc.brush && dc.brush->style != BS_NULL;
    return paints ? to_pixel(dc.brush->colour) : 0;
}

// The surface the row loops read, and the private copy behind it when
// source and destination areas overlap.
struct Source {
    const Surface* surface = nullptr;
    std::shared_ptr<Surface> aside;  // a private copy when areas overlap
};

// Copies `area` (surface coordinates) of `s` into a fresh 32-bit surface whose
// (0, 0) is area's top-left.
std::shared_ptr<Surface> copy_aside(const Surface& s, const RECT& area) {
    int w = area.right - area.left, h = area.bottom - area.top;
    auto out = Surface::create(w, h, 32, false);
    if (!out) {
        return nullptr;
    }
    for (int y = 0; y < h; ++y) {
        s.load(area.left, area.top + y, w, out->row32(y));
    }
    return out;
}

// Runs `op` on destination rows [r.top, r.bottom) × [r.left, r.right), the
// source pixel of (x, y) being (x + dx, y + dy) in `src`.
void run_rows(const Surface& dst, const RECT& r, const Surface* src, int dx, int dy,
              const RasterOp& op, uint32_t pattern, std::vector<uint32_t>& sbuf,
              std::vector<uint32_t>& dbuf) {
    int n = r.right - r.left;
    // Whole rows of two surfaces laid out alike are one block of memory: one
    // run of the kernel over it.
    if (src != nullptr && src->is32() && dst.is32() && r.left == 0 && n == dst.width() &&
        n == src->width() && dx == 0 && dst.row_stride() == src->row_stride() &&
        (dst.row_stride() == ptrdiff_t{n} * 4 || dst.row_stride() == -ptrdiff_t{n} * 4)) {
        int first = dst.row_stride() > 0 ? r.top : r.bottom - 1;
        op.kernel(dst.row32(first), src->row32(first + dy), n * (r.bottom - r.top), pattern);
        return;
    }
    bool direct_src = src == nullptr || src->is32();
    bool direct_dst = dst.is32();
    if (!direct_src)
        sbuf.resize(n);
    if (!direct_dst)
        dbuf.resize(n);
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* s = nullptr;
        if (src != nullptr) {
            if (direct_src) {
                s = src->row32(y + dy) + (r.left + dx);
            } else {
                src->load(r.left + dx, y + dy, n, sbuf.data());
                s = sbuf.data();
            }
        }
        if (direct_dst) {
            op.kernel(dst.row32(y) + r.left, s, n, pattern);
        } else {
            if (op.uses_destination) {
                dst.load(r.left, y, n, dbuf.data());
            }
            op.kernel(dbuf.data(), s, n, pattern);
            dst.store(r.left, y, n, dbuf.data());
        }
    }
}

BOOL blit(DeviceContext& dst, int x, int y, int w, int h, const DeviceContext* src, int sx, int sy,
          const RasterOp& op) {
    x = clamp_coord(x), y = clamp_coord(y), w = clamp_coord(w), h = clamp_coord(h);
    sx = clamp_coord(sx), sy = clamp_coord(sy);
    if (w <= 0 || h <= 0 || !dst.surface) {
        return TRUE;
    }
    bool paints = true;
    uint32_t pattern = op.uses_pattern ? pattern_of(dst, paints) : 0;
    if (!paints) {
        return TRUE;
    }
    RECT area{x + dst.origin.x, y + dst.origin.y, x + dst.origin.x + w, y + dst.origin.y + h};
    int dx = 0, dy = 0;
    Source source;
    if (op.uses_source) {
        const Surface& s = *src->surface;
        dx = sx + src->origin.x - area.left;
        dy = sy + src->origin.y - area.top;
        // Only what the source holds is transferred.
        area = intersect(area, RECT{-dx, -dy, s.width() - dx, s.height() - dy});
        source.surface = &s;
        if (&s == dst.surface.get()) {
            RECT needed = offset(area, dx, dy);
            if (!is_empty(needed) && !is_empty(intersect(needed, area))) {
                source.aside = copy_aside(s, needed);
                if (!source.aside) {
                    return FALSE;
                }
                source.surface = source.aside.get();
                dx = -area.left;
                dy = -area.top;
            }
        }
    }
    std::vector<uint32_t> sbuf, dbuf;
    for (const RECT& c : dst.clip) {
        RECT r = intersect(area, c);
        if (!is_empty(r)) {
            run_rows(*dst.surface, r, source.surface, dx, dy, op, pattern, sbuf, dbuf);
        }
    }
    return TRUE;
}

// Nearest-pixel stretching: destination column i of a run of `dest_len`
// samples the source at the centre of its footprint, (2i + 1) × src_len ÷
// (2 × dest_len), the mapping that doubles every pixel of a 2× enlargement.
inline int sample(int i, int src_len, int dest_len) {
    return static_cast<int>((int64_t{2} * i + 1) * src_len / (int64_t{2} * dest_len));
}

// The first i in [lo, hi) where `pred` holds, or hi; `pred` must be false
// then true along the range (the sampling only grows).
template <class Pred>
int first_where(int lo, int hi, Pred pred) {
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (pred(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

BOOL stretch(DeviceContext& dst, int x, int y, int w, int h, const DeviceContext& src, int sx,
             int sy, int sw, int sh, const RasterOp& op) {
    if (w == 0 || h == 0 || sw == 0 || sh == 0 || !dst.surface) {
        return TRUE;
    }
    x = clamp_coord(x), y = clamp_coord(y), w = clamp_coord(w), h = clamp_coord(h);
    sx = clamp_coord(sx), sy = clamp_coord(sy), sw = clamp_coord(sw), sh = clamp_coord(sh);
    if (w < 0 || h < 0 || sw < 0 || sh < 0) {
        // Mirroring is not offered.
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    bool paints = true;
    uint32_t pattern = op.uses_pattern ? pattern_of(dst, paints) : 0;
    if (!paints) {
        return TRUE;
    }
    const Surface* s = src.surface.get();
    int ox = x + dst.origin.x, oy = y + dst.origin.y;  // destination top-left on its surface
    int ssx = sx + src.origin.x, ssy = sy + src.origin.y;
    RECT area{ox, oy, ox + w, oy + h};
    std::shared_ptr<Surface> aside;
    if (s == dst.surface.get()) {
        RECT needed =
            intersect(RECT{ssx, ssy, ssx + sw, ssy + sh}, RECT{0, 0, s->width(), s->height()});
        if (!is_empty(needed) && !is_empty(intersect(needed, area))) {
            aside = copy_aside(*s, needed);
            if (!aside) {
                return FALSE;
            }
            s = aside.get();
            ssx -= needed.left;
            ssy -= needed.top;
        }
    }
    std::vector<int> columns;
    std::vector<uint32_t> gathered, dbuf;
    const Surface& d = *dst.surface;
    for (const RECT& c : dst.clip) {
        RECT r = intersect(area, c);
        if (is_empty(r)) {
            continue;
        }
        // Columns of this piece and their source columns; the mapping only
        // grows, so the columns whose source lies inside form one run.
        int i0 = r.left - ox, i1 = r.right - ox;
        i0 = first_where(i0, i1, [&](int i) { return ssx + sample(i, sw, w) >= 0; });
        i1 = first_where(i0, i1, [&](int i) { return ssx + sample(i, sw, w) >= s->width(); });
        int j0 = r.top - oy, j1 = r.bottom - oy;
        j0 = first_where(j0, j1, [&](int j) { return ssy + sample(j, sh, h) >= 0; });
        j1 = first_where(j0, j1, [&](int j) { return ssy + sample(j, sh, h) >= s->height(); });
        int n = i1 - i0;
        if (n <= 0 || j1 <= j0) {
            continue;
        }
        columns.resize(n);
        int first = ssx + sample(i0, sw, w);
        for (int i = 0; i < n; ++i) {
            columns[i] = ssx + sample(i0 + i, sw, w) - first;
        }
        int span = columns[n - 1] + 1;
        gathered.resize(n);
        std::vector<uint32_t> srow(s->is32() ? 0 : span);
        if (!d.is32())
            dbuf.resize(n);
        // An operation of the source alone gives equal rows for equal source
        // rows: the gathered row is then reused.
        bool reuse = !op.uses_destination;
        int last_row = -1;
        for (int j = j0; j < j1; ++j) {
            int row = ssy + sample(j, sh, h);
            if (!reuse || row != last_row) {
                const uint32_t* sp;
                if (s->is32()) {
                    sp = s->row32(row) + first;
                } else {
                    s->load(first, row, span, srow.data());
                    sp = srow.data();
                }
                for (int i = 0; i < n; ++i) {
                    gathered[i] = sp[columns[i]];
                }
                last_row = row;
            }
            int yy = oy + j, xx = ox + i0;
            if (d.is32()) {
                op.kernel(d.row32(yy) + xx, gathered.data(), n, pattern);
            } else {
                if (op.uses_destination)
                    d.load(xx, yy, n, dbuf.data());
                op.kernel(dbuf.data(), gathered.data(), n, pattern);
                d.store(xx, yy, n, dbuf.data());
            }
        }
    }
    return TRUE;
}

}  // namespace

extern "C" {

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y,
            DWORD rop) {
    RasterOp op = raster_op(rop);
    auto d = find_dc(dest);
    if (!d) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!op.kernel) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    std::shared_ptr<DeviceContext> s;
    if (op.uses_source) {
        s = find_dc(src);
        if (!s || !s->surface) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    return blit(*d, x, y, width, height, s.get(), src_x, src_y, op);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                int src_width, int src_height, DWORD rop) {
    if (width == src_width && height == src_height) {
        return BitBlt(dest, x, y, width, height, src, src_x, src_y, rop);
    }
    RasterOp op = raster_op(rop);
    auto d = find_dc(dest);
    if (!d) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!op.kernel) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (!op.uses_source) {
        return blit(*d, x, y, width, height, nullptr, 0, 0, op);
    }
    auto s = find_dc(src);
    if (!s || !s->surface) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return stretch(*d, x, y, width, height, *s, src_x, src_y, src_width, src_height, op);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    RasterOp op = raster_op(rop);
    auto d = find_dc(hdc);
    if (!d) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!op.kernel || op.uses_source) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return blit(*d, x, y, width, height, nullptr, 0, 0, op);
}

int SetStretchBltMode(HDC hdc, int mode) {
    auto d = find_dc(hdc);
    if (!d || mode < BLACKONWHITE || mode > HALFTONE) {
        return 0;
    }
    int previous = d->stretch_mode;
    d->stretch_mode = mode;
    return previous;
}

int GetStretchBltMode(HDC hdc) {
    auto d = find_dc(hdc);
    return d ? d->stretch_mode : 0;
}

}  // extern "C"
