#include "common/images/DrawPicture.h"

#include "common/images/AlphaBlend.h"
#include "common/images/AlphaScratch.h"
#include "common/images/BitmapPixels.h"
#include "common/images/NineGrid.h"
#include "common/images/NineGridMap.h"
#include "common/images/SourceContexts.h"
#include "common/images/Surface32.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tess {

namespace {

// One edge or the centre: the one-pixel form or the stretch operation.
void stretch_part(const PictureDrawContext& context, bool stretch, const Area& to,
                  const Area& from) {
    if (stretch) {
        context.maskedStretch(to, from);
    } else {
        context.tile(to, from);
    }
}

// The 32-bit rows of the picture's colour and alpha images, converted once
// per image; false when either has no pixel view.
bool load_sources(const Image& image, AlphaScratch::Sources& sources) {
    if (sources.colour == image.colour && sources.mask == image.mask && sources.colour) {
        return true;
    }
    sources = {};
    const auto colour = BitmapPixels::of(image.colour);
    const auto alpha = BitmapPixels::of(image.mask);
    if (!colour || !alpha) {
        return false;
    }
    // Both are read at the same points: the part they share.
    const int w = std::min(colour->width(), alpha->width());
    const int h = std::min(colour->height(), alpha->height());
    std::vector<uint32_t> row(static_cast<size_t>(std::max(colour->width(), alpha->width())));
    sources.colour_pixels.resize(static_cast<size_t>(w) * h);
    sources.alpha_pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        colour->read_row(y, row.data());
        std::copy(row.begin(), row.begin() + w, sources.colour_pixels.begin() + ptrdiff_t{y} * w);
        alpha->read_row(y, row.data());
        std::copy(row.begin(), row.begin() + w, sources.alpha_pixels.begin() + ptrdiff_t{y} * w);
    }
    sources.colour = image.colour;
    sources.mask = image.mask;
    sources.width = w;
    sources.height = h;
    return true;
}

// A run of destination columns that copies consecutive source columns
// (borders, tiles) or repeats one (a stretched centre).
struct ColumnRun {
    int x;       // first destination column
    int source;  // its source column
    int length;
    bool repeat;
};

std::vector<ColumnRun> column_runs(const std::vector<int>& columns) {
    std::vector<ColumnRun> runs;
    const int n = static_cast<int>(columns.size());
    for (int x = 0; x < n;) {
        int end = x + 1;
        const bool repeat = end < n && columns[end] == columns[x];
        while (end < n && columns[end] == columns[end - 1] + (repeat ? 0 : 1)) {
            ++end;
        }
        runs.push_back({x, columns[x], end - x, repeat});
        x = end;
    }
    return runs;
}

void expand_row(const std::vector<ColumnRun>& runs, const uint32_t* source, uint32_t* out) {
    for (const ColumnRun& r : runs) {
        if (r.repeat) {
            std::fill_n(out + r.x, r.length, source[r.source]);
        } else {
            std::memcpy(out + r.x, source + r.source, static_cast<size_t>(r.length) * 4);
        }
    }
}

// The colour and alpha images drawn through the nine-grid onto their
// scratch surfaces, straight from their pixels where the drawing is a
// product of its axes; false when it is not or an image has no pixel view.
bool fill_from_pixels(const Picture& picture, const Image& image, AlphaScratch& scratch, int w,
                      int h) {
    AlphaScratch::Sources& sources = scratch.sources();
    if (!load_sources(image, sources)) {
        return false;
    }
    const auto map = nine_grid_map(picture, image.scale, w, h, sources.width, sources.height);
    if (!map) {
        return false;
    }
    Surface32& over = scratch.over();
    Surface32& weight = scratch.weight();
    const size_t row_bytes = static_cast<size_t>(w) * 4;
    const std::vector<ColumnRun> runs = column_runs(map->columns);
    for (int y = 0; y < h; ++y) {
        if (y > 0 && map->rows[y] == map->rows[y - 1]) {
            std::memcpy(over.row(y), over.row(y - 1), row_bytes);
            std::memcpy(weight.row(y), weight.row(y - 1), row_bytes);
            continue;
        }
        const size_t at = static_cast<size_t>(map->rows[y]) * sources.width;
        expand_row(runs, sources.colour_pixels.data() + at, over.row(y));
        expand_row(runs, sources.alpha_pixels.data() + at, weight.row(y));
    }
    return true;
}

void draw_with_alpha(const Picture& picture, const Image& image, HDC destination, int x1, int y1,
                     int w, int h) {
    AlphaScratch& scratch = AlphaScratch::instance();
    if (!scratch.reserve(destination, w, h)) {
        return;
    }
    Surface32& under = scratch.under();
    Surface32& over = scratch.over();
    Surface32& weight = scratch.weight();
    NineGridKey key{image.colour,
                    image.mask,
                    {picture.p1(), picture.p2(), picture.p3(), picture.p4()},
                    picture.stretch(),
                    image.scale,
                    w,
                    h};
    if (!scratch.holds(key)) {
        scratch.forget();
        if (!fill_from_pixels(picture, image, scratch, w, h)) {
            SourceSelection sources(image.colour, image.mask);
            if (!sources.colour() || !sources.mask()) {
                return;
            }
            // The alpha image and the colour image through the same
            // nine-grid, each on its own surface, so that a fourth byte in
            // the colour image (a PNG's own alpha) cannot leak into the
            // weights.
            drawNineGrid(PictureDrawContext(weight.dc(), sources.mask(), nullptr), picture,
                         image.scale, 0, 0, w, h);
            drawNineGrid(PictureDrawContext(over.dc(), sources.colour(), nullptr), picture,
                         image.scale, 0, 0, w, h);
        }
        scratch.hold(key);
    }
    // A destination whose pixels are at hand is blended where it lies;
    // otherwise it is copied out, blended and copied back.
    if (const auto pixels = unclipped_pixels(destination, x1, y1, w, h)) {
        for (int y = 0; y < h; ++y) {
            blend_alpha_row(pixels->row32(y1 + y) + x1, over.row(y), weight.row(y),
                            static_cast<size_t>(w));
        }
        return;
    }
    BitBlt(under.dc(), 0, 0, w, h, destination, x1, y1, SRCCOPY);
    for (int y = 0; y < h; ++y) {
        blend_alpha_row(under.row(y), over.row(y), weight.row(y), static_cast<size_t>(w));
    }
    BitBlt(destination, x1, y1, w, h, under.dc(), 0, 0, SRCCOPY);
}

}  // namespace

void drawNineGrid(const PictureDrawContext& context, const Picture& picture, int s, int x1, int y1,
                  int x2, int y2) {
    const POINT p1 = picture.p1(), p2 = picture.p2(), p3 = picture.p3(), p4 = picture.p4();
    const int w = x2 - x1, h = y2 - y1;
    int l = p2.x - p1.x, r = p4.x - p3.x, t = p2.y - p1.y, b = p4.y - p3.y;
    const int cw = p3.x - p2.x, ch = p3.y - p2.y;
    fit_borders(l, r, w);
    fit_borders(t, b, h);
    const int dw = w - l - r, dh = h - t - b;

    auto corner = [&](const Area& to, POINT from) {
        if (to.width >= 1 && to.height >= 1) {
            context.maskedCopy(to, from);
        }
    };
    corner({x1, y1, l, t}, p1);
    corner({x2 - r, y1, r, t}, {p4.x - r, p1.y});
    corner({x1, y2 - b, l, b}, {p1.x, p4.y - b});
    corner({x2 - r, y2 - b, r, b}, {p4.x - r, p4.y - b});

    const bool stretch = picture.stretch();
    // Left and right edges: a border one logical pixel wide along a centre
    // one logical pixel high is drawn as lines of single colours.
    auto side = [&](int x, int border, int source_x) {
        POINT from{source_x, p1.y + t};
        if (border == s && ch == s) {
            for (int i = 0; i < s; ++i) {
                context.pixelLine(x + i, y1 + t, dh, from);
            }
        } else {
            stretch_part(context, stretch, {x, y1 + t, border, dh}, {from.x, from.y, border, ch});
        }
    };
    side(x1, l, p1.x);
    side(x2 - r, r, p4.x - r);
    // Top and bottom edges, the same with one-pixel rows.
    auto band = [&](int y, int border, int source_y) {
        POINT from{p1.x + l, source_y};
        if (cw == s && border == s) {
            for (int i = 0; i < s; ++i) {
                context.pixelFill({x1 + l, y + i, dw, 1}, from);
            }
        } else {
            stretch_part(context, stretch, {x1 + l, y, dw, border}, {from.x, from.y, cw, border});
        }
    };
    band(y1, t, p1.y);
    band(y2 - b, b, p4.y - b);
    // The centre.
    if (cw == s && ch == s) {
        context.pixelFill({x1 + l, y1 + t, dw, dh}, p2);
    } else {
        stretch_part(context, stretch, {x1 + l, y1 + t, dw, dh}, {p2.x, p2.y, cw, ch});
    }
}

void drawPicture(const Picture& picture, HDC destination, POINT at, SIZE size) {
    const Image* image = picture.image();
    if (!image || !image->has_bitmap() || size.cx < 1 || size.cy < 1) {
        return;
    }
    if (image->alpha && image->mask) {
        draw_with_alpha(picture, *image, destination, at.x, at.y, size.cx, size.cy);
        return;
    }
    SourceSelection sources(image->colour, image->mask);
    if (!sources.colour()) {
        return;
    }
    drawNineGrid(PictureDrawContext(destination, sources.colour(), sources.mask(), SRCCOPY),
                 picture, image->scale, at.x, at.y, at.x + size.cx, at.y + size.cy);
}

void drawPicture(const Picture& picture, ClipCanvas& canvas, POINT at, SIZE size) {
    drawPicture(picture, canvas.dc(), at, size);
}

bool isTransparent(const Picture& picture, ClipCanvas& canvas, const RECT& rect, POINT point) {
    return isTransparent(picture, canvas.dc(), rect, point);
}

bool isTransparent(const Picture& picture, HDC reference, const RECT& rect, POINT point) {
    const Image* image = picture.image();
    if (!image || !image->has_bitmap()) {
        return true;
    }
    const POINT p1 = picture.p1(), p2 = picture.p2(), p3 = picture.p3(), p4 = picture.p4();
    const bool stretch = picture.stretch();
    int x = map_axis(point.x, rect.left, rect.right, p1.x, p2.x, p3.x, p4.x, stretch);
    int y = map_axis(point.y, rect.top, rect.bottom, p1.y, p2.y, p3.y, p4.y, stretch);
    if (x == -1 || y == -1) {
        return true;
    }
    if (!image->mask) {
        return false;
    }
    (void)reference;  // the mask's own context answers
    SourceSelection sources(nullptr, image->mask);
    return sources.mask() && GetPixel(sources.mask(), x, y) == 0;
}

}  // namespace tess
