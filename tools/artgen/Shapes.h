// The few shapes the key faces are made of, drawn with smooth edges:
// rounded rectangles and discs from their exact distance to the edge,
// polygons (icons) by counting samples on a fine grid inside each pixel.
#pragma once

#include <vector>

#include "tools/artgen/Canvas.h"

namespace tess::artgen {

struct PointF {
    double x = 0, y = 0;
};

struct RectF {
    double x = 0, y = 0, w = 0, h = 0;
};

// A shape as the union of simple polygons (each closed implicitly).
using Polygon = std::vector<PointF>;
using Shape = std::vector<Polygon>;

// An axis-aligned box from (x0, y0) to (x1, y1).
Polygon box(double x0, double y0, double x1, double y1);
// A bar of `thickness` from a to b.
Polygon bar(PointF a, PointF b, double thickness);

void fill_rounded_rect(Canvas& canvas, RectF rect, double radius, Rgb colour);
// A ring between `inner` and `outer` radius; inner 0 gives a disc.
void fill_ring(Canvas& canvas, PointF centre, double inner, double outer, Rgb colour);
void fill_shape(Canvas& canvas, const Shape& shape, Rgb colour);

// `shape` moved to `origin` and scaled by `unit`: icons are designed in units
// around (0, 0) and placed on faces of any size.
Shape placed(const Shape& shape, PointF origin, double unit);
// `shape` turned a quarter clockwise `quarters` times around (0, 0).
Shape rotated(const Shape& shape, int quarters);

}  // namespace tess::artgen
