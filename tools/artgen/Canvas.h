// An opaque RGB raster that the art generator paints into, with coverage
// blending so that shapes get smooth edges. Coordinates are pixels, the
// origin is the top-left corner; writes outside the raster are dropped.
#pragma once

#include <cstdint>
#include <vector>

namespace tess::artgen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

class Canvas {
  public:
    Canvas(int width, int height, Rgb fill);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;
    // Rows top to bottom, three bytes per pixel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void fill_rect(int x, int y, int w, int h, Rgb colour);
    // Mixes `colour` into the pixel by `coverage` (0 keeps it, 1 replaces it).
    void blend(int x, int y, Rgb colour, double coverage);

  private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace tess::artgen
