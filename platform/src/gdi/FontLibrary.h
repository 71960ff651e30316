// Finds the face for a logical font and shares sized faces between fonts.
// Face names are looked up with fontconfig; a name fontconfig does not have
// (Tahoma among them, on a Linux machine) falls back to the sans face that
// the set-up installs, DejaVu Sans, in the asked weight and slant (made
// synthetically when that file lacks them).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "FontFace.h"
#include "win/gdi.h"

namespace tess::platform::gdi {

class FontLibrary {
  public:
    static FontLibrary& instance();

    // The em size in pixels for a LOGFONTW height: negative is the character
    // height, positive the cell height, 0 a default of 12 pixels.
    static int em_pixels(const LOGFONTW& lf, int cell_units, int units_per_em);

    // The sized face for `lf`, or null when no face can be opened at all.
    std::shared_ptr<FontFace> face_for(const LOGFONTW& lf);

    // Forgets every rendered glyph of every live face (benchmarks of the cold path).
    void drop_all_glyphs();

  private:
    struct Match {
        std::string file;
        int index = 0;
        bool embolden = false;
        bool oblique = false;
        bool found = false;
        int cell_per_1000_em = 0;  // the face's cell height at an em of 1000, once known
    };
    Match resolve(const std::string& family, bool bold, bool italic);
    Match resolve_locked(const std::string& family, bool bold, bool italic);

    std::mutex mutex_;
    std::map<std::tuple<std::string, bool, bool>, Match> matches_;
    std::vector<std::weak_ptr<FontFace>> faces_;
};

}  // namespace tess::platform::gdi
