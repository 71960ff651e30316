// The scratch memory of alpha drawing, kept between draws so that a draw
// allocates nothing once the scratch has been as large: the image's pixels
// packed for the blend, the nine-grid map of the size being drawn and the
// blend's own, one row, and the surfaces of the two routes that need them (the copy
// of a destination whose pixels are not at hand, and the colour and alpha
// images drawn through the nine-grid's block transfers). The transfers'
// surfaces remember which picture at which size they hold, so redrawing
// such a picture only blends. Images never change once loaded and their
// bitmap handles are never reused, so the handles and the geometry name the
// content exactly. User-interface thread only.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/images/NineGridMap.h"
#include "common/images/NineGridBlend.h"
#include "common/images/Surface32.h"

namespace tess {

struct NineGridKey {
    HBITMAP colour = nullptr;
    HBITMAP mask = nullptr;
    std::array<POINT, 4> points{};
    bool stretch = false;
    int scale = 0;
    int width = 0;
    int height = 0;

    bool operator==(const NineGridKey& o) const;
};

class AlphaScratch {
  public:
    static AlphaScratch& instance();

    // A surface of at least width × height for the copy of a destination;
    // null when it cannot be made.
    Surface32* under(HDC reference, int width, int height);

    // Makes the transfers' surfaces at least width × height; false when
    // they cannot be.
    bool reserve_nine_grid(HDC reference, int width, int height);
    Surface32& over() { return *over_; }
    Surface32& weight() { return *weight_; }

    bool holds(const NineGridKey& key) const { return held_ && key == key_; }
    void hold(const NineGridKey& key) {
        key_ = key;
        held_ = true;
    }
    // Drops what the transfers' surfaces hold.
    void forget() { held_ = false; }

    // The colour and alpha images of the last picture drawn from their own
    // pixels, packed (AlphaBlend.h) with the blend's slack after the last
    // row, so that drawing the same picture at another size reads them
    // without converting them again.
    struct Sources {
        HBITMAP colour = nullptr;
        HBITMAP mask = nullptr;
        int width = 0;
        int height = 0;
        std::vector<uint32_t> packed;  // width × height, top row first
    };
    Sources& sources() { return sources_; }

    NineGridMap& map() { return map_; }
    NineGridBlendScratch& blend() { return blend_; }
    // Room for one row of `width` pixels: the blend's own row, as a draw
    // takes either route, never both.
    uint32_t* row(int width);

  private:
    Sources sources_;
    NineGridMap map_;
    NineGridBlendScratch blend_;
    std::unique_ptr<Surface32> under_, over_, weight_;
    NineGridKey key_;
    bool held_ = false;
};

}  // namespace tess
