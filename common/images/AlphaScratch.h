// The scratch surfaces of alpha drawing, kept between draws: the copy of
// the destination, and the colour and alpha images drawn through the
// nine-grid. They only grow, so drawing the same picture again costs no
// allocation; and they remember which picture at which size they hold, so
// that redrawing a button only copies, blends and copies back. Images never
// change once loaded and their bitmap handles are never reused, so the
// handles and the geometry name the content exactly. User-interface thread
// only.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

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

    // Makes the surfaces at least width × height; false when they cannot be.
    bool reserve(HDC reference, int width, int height);
    Surface32& under() { return *under_; }
    Surface32& over() { return *over_; }
    Surface32& weight() { return *weight_; }

    bool holds(const NineGridKey& key) const { return held_ && key == key_; }
    void hold(const NineGridKey& key) {
        key_ = key;
        held_ = true;
    }
    void forget() { held_ = false; }

    // The colour and alpha images of the last picture drawn from their own
    // pixels, as 32-bit rows, so that drawing the same picture at another
    // size reads them without converting them again.
    struct Sources {
        HBITMAP colour = nullptr;
        HBITMAP mask = nullptr;
        int width = 0;
        int height = 0;
        std::vector<uint32_t> colour_pixels;  // width × height, top row first
        std::vector<uint32_t> alpha_pixels;
    };
    Sources& sources() { return sources_; }

  private:
    Sources sources_;
    std::unique_ptr<Surface32> under_, over_, weight_;
    NineGridKey key_;
    bool held_ = false;
};

}  // namespace tess
