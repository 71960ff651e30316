#include "common/images/AlphaDrawing.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/images/AlphaBlend.h"
#include "common/images/AlphaScratch.h"
#include "common/images/BitmapPixels.h"
#include "common/images/DrawPicture.h"
#include "common/images/NineGridBlend.h"
#include "common/images/SourceContexts.h"

namespace tess {

namespace {

// The picture's colour and alpha images packed into one row of 32-bit
// pixels each, converted once per image; false when either has no pixel
// view.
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
    std::vector<uint32_t> colour_row(static_cast<size_t>(colour->width()));
    std::vector<uint32_t> alpha_row(static_cast<size_t>(alpha->width()));
    sources.packed.assign(static_cast<size_t>(w) * h + kSourceSlack, 0);
    for (int y = 0; y < h; ++y) {
        colour->read_row(y, colour_row.data());
        alpha->read_row(y, alpha_row.data());
        uint32_t* out = sources.packed.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            out[x] = pack_alpha(colour_row[x], alpha_row[x]);
        }
    }
    sources.colour = image.colour;
    sources.mask = image.mask;
    sources.width = w;
    sources.height = h;
    return true;
}

// The destination's rows: where they lie when its pixels are at hand and
// nothing of the area is clipped, else a copy of the area that is put back
// when the blend is done.
class DestinationRows {
  public:
    DestinationRows(HDC destination, int x, int y, int width, int height)
        : destination_(destination),
          x_(x),
          y_(y),
          width_(width),
          height_(height),
          pixels_(unclipped_pixels(destination, x, y, width, height)) {
        if (pixels_) {
            return;
        }
        copy_ = AlphaScratch::instance().under(destination, width, height);
        if (copy_) {
            BitBlt(copy_->dc(), 0, 0, width, height, destination, x, y, SRCCOPY);
        }
    }
    ~DestinationRows() {
        if (copy_) {
            BitBlt(destination_, x_, y_, width_, height_, copy_->dc(), 0, 0, SRCCOPY);
        }
    }
    DestinationRows(const DestinationRows&) = delete;
    DestinationRows& operator=(const DestinationRows&) = delete;

    bool ok() const { return pixels_ || copy_; }
    // Row y of the area, from its left edge.
    uint32_t* row(int y) const { return pixels_ ? pixels_->row32(y_ + y) + x_ : copy_->row(y); }
    // Pixels from a row of the area to the one below it.
    ptrdiff_t stride() const { return pixels_ ? pixels_->stride32() : copy_->width(); }

  private:
    HDC destination_;
    int x_, y_, width_, height_;
    std::optional<BitmapPixels> pixels_;
    Surface32* copy_ = nullptr;
};

// The route from the image's own pixels; false when it does not apply.
bool draw_from_pixels(const Picture& picture, const Image& image, HDC destination, int x1, int y1,
                      int w, int h) {
    AlphaScratch& scratch = AlphaScratch::instance();
    AlphaScratch::Sources& sources = scratch.sources();
    NineGridMap& map = scratch.map();
    if (!load_sources(image, sources) ||
        !nine_grid_map(picture, image.scale, w, h, sources.width, sources.height, map)) {
        return false;
    }
    DestinationRows rows(destination, x1, y1, w, h);
    if (!rows.ok()) {
        return true;  // nowhere to blend: nothing is drawn, as by the transfers
    }
    NineGridBlendJob job;
    job.destination = rows.row(0);
    job.destination_stride = rows.stride();
    job.source = sources.packed.data();
    job.source_stride = sources.width;
    job.map = &map;
    job.width = w;
    job.height = h;
    blend_nine_grid(job, scratch.blend());
    return true;
}

}  // namespace

void drawAlphaPictureThroughTransfers(const Picture& picture, const Image& image, HDC destination,
                                      int x1, int y1, int w, int h) {
    AlphaScratch& scratch = AlphaScratch::instance();
    if (!scratch.reserve_nine_grid(destination, w, h)) {
        return;
    }
    Surface32& over = scratch.over();
    Surface32& weight = scratch.weight();
    const NineGridKey key{image.colour,
                          image.mask,
                          {picture.p1(), picture.p2(), picture.p3(), picture.p4()},
                          picture.stretch(),
                          image.scale,
                          w,
                          h};
    if (!scratch.holds(key)) {
        scratch.forget();
        SourceSelection sources(image.colour, image.mask);
        if (!sources.colour() || !sources.mask()) {
            return;
        }
        // The alpha image and the colour image through the same nine-grid,
        // each on its own surface, so that a fourth byte in the colour
        // image (a PNG's own alpha) cannot leak into the weights.
        drawNineGrid(PictureDrawContext(weight.dc(), sources.mask(), nullptr), picture, image.scale,
                     0, 0, w, h);
        drawNineGrid(PictureDrawContext(over.dc(), sources.colour(), nullptr), picture, image.scale,
                     0, 0, w, h);
        scratch.hold(key);
    }
    DestinationRows rows(destination, x1, y1, w, h);
    if (!rows.ok()) {
        return;
    }
    uint32_t* packed = scratch.row(w);
    for (int y = 0; y < h; ++y) {
        const uint32_t* colour = over.row(y);
        const uint32_t* alpha = weight.row(y);
        for (int x = 0; x < w; ++x) {
            packed[x] = pack_alpha(colour[x], alpha[x]);
        }
        blend_alpha_row(rows.row(y), packed, static_cast<size_t>(w));
    }
}

void drawAlphaPicture(const Picture& picture, const Image& image, HDC destination, int x, int y,
                      int width, int height) {
    if (!draw_from_pixels(picture, image, destination, x, y, width, height)) {
        drawAlphaPictureThroughTransfers(picture, image, destination, x, y, width, height);
    }
}

}  // namespace tess
