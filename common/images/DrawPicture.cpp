/*
 * Paints a picture as four corners, four edges and a centre, and tells whether a point of it is
 * transparent from the same four source points. Pictures with an alpha mask go to
 * drawAlphaPicture; the rest get source contexts for colour and mask and pass through
 * drawNineGrid. The canvas forms only hand on the canvas's device context.
 */
#include "common/images/DrawPicture.h"

#include "common/images/AlphaDrawing.h"
#include "common/images/NineGrid.h"
#include "common/images/SourceContexts.h"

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

}  // namespace

void drawNineGrid(const PictureDrawContext& context, const Picture& picture, int s, int x1, int y1,
                  int x2, int y2) {
    const POINT p1 = picture.p1(), p2 = picture.p2(), p3 = picture.p3(), p4 = picture.p4();
    const int w = x2 - x1, h = y2 - y1;
    // Source x positions 0, 4, 6 and 10 give l = 4, r = 4 and cw = 2; drawn 20 wide, that leaves
    // dw = 12 for the centre.
    int l = p2.x - p1.x, r = p4.x - p3.x, t = p2.y - p1.y, b = p4.y - p3.y;
    const int cw = p3.x - p2.x, ch = p3.y - p2.y;
    // The borders may shrink here, so the destination centre is worked out only afterwards. The
    // source centre, cw by ch, does not depend on the fitting.
    fit_borders(l, r, w);
    fit_borders(t, b, h);
    const int dw = w - l - r, dh = h - t - b;

    auto corner = [&](const Area& to, POINT from) {
        if (to.width >= 1 && to.height >= 1) {
            context.maskedCopy(to, from);
        }
    };
    corner({x1, y1, l, t}, p1);
    // Right and bottom parts are measured back from p4, so a shrunk border keeps its outermost
    // pixels. With p4.x = 10, a border of 4 reads from 6 and one cut to 3 reads from 7.
    corner({x2 - r, y1, r, t}, {p4.x - r, p1.y});
    corner({x1, y2 - b, l, b}, {p1.x, p4.y - b});
    corner({x2 - r, y2 - b, r, b}, {p4.x - r, p4.y - b});

    const bool stretch = picture.stretch();
    // Left and right edges: a border one logical pixel wide along a centre
    // one logical pixel high is drawn as lines of single colours.
    auto side = [&](int x, int border, int source_x) {
        POINT from{source_x, p1.y + t};
        // At scale 2 this needs a border 2 wide and a centre 2 high, and draws two lines. Both
        // take their colour from the same source point, as one logical pixel stands for a single
        // colour.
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
        // The same test turned on its side: s fills, each one row high, share one source point.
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
        // A centre of one logical pixel is a single colour, so one fill from p2 covers it.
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
        drawAlphaPicture(picture, *image, destination, at.x, at.y, size.cx, size.cy);
        return;
    }
    // Stays in scope until the drawing is done, because the draw context below uses its device
    // contexts.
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
    // Maps the point back to a source pixel on each axis; -1 means that no source pixel lies
    // there.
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
    // Only a fully black mask pixel counts as transparent. For an alpha mask this means that a
    // faint but non-zero pixel is reported as covered.
    return sources.mask() && GetPixel(sources.mask(), x, y) == 0;
}

}  // namespace tess
