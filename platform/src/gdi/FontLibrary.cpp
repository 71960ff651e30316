/*
 * Turns a LOGFONTW into a sized, shared FontFace. face_for is the way in: it takes the library
 * lock, has resolve find a font file for the family and style, works out the em size in pixels,
 * and then reuses a live face with the same key or opens a new one. Matches are remembered for the
 * life of the process, while faces are held weakly and go with their last user. Both lists are
 * guarded by mutex_, which the private helpers expect to be held already.
 */
#include "FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Utf.h"

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes of its own while it parses its configuration
// files (once a process, nothing of ours); leak checking should not stop at it.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    // LeakSanitizer drops a leak when a frame of its allocation stack matches this pattern.
    return "leak:libfontconfig.so\n";
}
#endif

namespace tess::platform::gdi {

namespace {

// Tried through fontconfig first; the directory below is used only when that lookup fails too.
constexpr const char* kFallbackFamily = "DejaVu Sans";
constexpr const char* kFallbackDir = "/usr/share/fonts/truetype/dejavu/";

// Folds ASCII letters only, so "DEJAVU sans" equals "DejaVu Sans" while the bytes of other UTF-8
// characters must match exactly. The strings are taken by value because they are lowered in place.
bool same_family(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        for (char& c : s) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
    };
    lower(a);
    lower(b);
    return a == b;
}

}  // namespace

FontLibrary& FontLibrary::instance() {
    static FontLibrary* lib = new FontLibrary;  // fonts may die in static destructors
    return *lib;
}

// A height of -16 gives an em of 16. A cell height of 20 for a face whose cell is 1164 units at
// 1000 units per em gives 20 × 1000 ÷ 1164 = 17.18, so 17. The lower bound is tested before the
// sign is flipped, so the most negative height cannot overflow.
int FontLibrary::em_pixels(const LOGFONTW& lf, int cell_units, int units_per_em) {
    if (lf.lfHeight < 0) {
        return lf.lfHeight < -2048 ? 2048 : -lf.lfHeight;
    }
    if (lf.lfHeight == 0) {
        return 12;
    }
    if (cell_units <= 0 || units_per_em <= 0) {
        return lf.lfHeight;
    }
    long em = std::lround(static_cast<double>(lf.lfHeight) * units_per_em / cell_units);
    return static_cast<int>(std::clamp<long>(em, 1, 2048));
}

// Asks fontconfig for its best match and accepts it only if the family is the one asked for,
// because fontconfig offers some other font when it lacks the name. On failure the Match comes
// back with found false.
FontLibrary::Match FontLibrary::resolve_locked(const std::string& family, bool bold, bool italic) {
    Match m;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return m;
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (found == nullptr) {
        return m;
    }
    FcChar8* matched_family = nullptr;
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(found, FC_FAMILY, 0, &matched_family) == FcResultMatch &&
        FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
        same_family(reinterpret_cast<const char*>(matched_family), family)) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &slant);
        // The string belongs to the found pattern, so it is copied before that pattern is
        // destroyed.
        m.file = reinterpret_cast<const char*>(file);
        m.index = index;
        // Styling is synthesised only where the file falls short: a bold request answered by a
        // regular file is emboldened, and an italic request is slanted only if the file is
        // upright, so an oblique file is left as it is.
        m.embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
        m.oblique = italic && slant == FC_SLANT_ROMAN;
        m.found = true;
    }
    FcPatternDestroy(found);
    return m;
}

// Tries the asked family, then the fallback family, then the fallback files by path. An empty name
// goes straight to the fallback.
FontLibrary::Match FontLibrary::resolve(const std::string& family, bool bold, bool italic) {
    auto key = std::make_tuple(family, bold, italic);
    if (auto it = matches_.find(key); it != matches_.end()) {
        return it->second;
    }
    Match m;
    if (!family.empty()) {
        m = resolve_locked(family, bold, italic);
    }
    if (!m.found) {
        m = resolve_locked(kFallbackFamily, bold, italic);
    }
    if (!m.found) {
        // fontconfig without a configuration still leaves the packaged files.
        std::string file =
            std::string(kFallbackDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            m.file = file;
            m.oblique = italic;
            m.found = true;
        }
    }
    // Stored under the name that was asked for, so a missing family costs one search. A failure is
    // stored as well and is not retried.
    matches_[key] = m;
    return m;
}

std::shared_ptr<FontFace> FontLibrary::face_for(const LOGFONTW& lf) {
    size_t n = 0;
    // A face name may fill the whole array without a terminator, hence the bound.
    while (n < LF_FACESIZE && lf.lfFaceName[n] != 0) {
        ++n;
    }
    std::string family = to_utf8(std::u16string_view(lf.lfFaceName, n));
    bool bold = lf.lfWeight >= FW_SEMIBOLD;
    bool italic = lf.lfItalic != 0;

    std::lock_guard guard(mutex_);
    Match m = resolve(family, bold, italic);
    if (!m.found) {
        return nullptr;
    }
    FaceKey key{m.file, m.index, 0, m.embolden, m.oblique};
    // The em size for a positive (cell) height needs the face's own
    // proportions: read once from the face opened at a nominal size.
    if (lf.lfHeight > 0) {
        // Taken by reference, since m is a copy and the measurement has to stay in the cache.
        // resolve has just stored this key, so the lookup finds that entry.
        Match& cached = matches_[std::make_tuple(family, bold, italic)];
        if (cached.cell_per_1000_em == 0) {
            FaceKey probe = key;
            probe.em_pixels = 1000;
            auto nominal = FontFace::open(probe);
            if (!nominal) {
                return nullptr;
            }
            cached.cell_per_1000_em = nominal->height();
        }
        key.em_pixels = em_pixels(lf, cached.cell_per_1000_em, 1000);
    } else {
        key.em_pixels = em_pixels(lf, 0, 0);
    }
    // Expired entries are swept before the search, which keeps the list from growing as fonts come
    // and go.
    faces_.erase(std::remove_if(faces_.begin(), faces_.end(),
                                [](const std::weak_ptr<FontFace>& w) { return w.expired(); }),
                 faces_.end());
    for (const auto& w : faces_) {
        if (auto face = w.lock(); face && face->key() == key) {
            return face;
        }
    }
    auto face = FontFace::open(key);
    if (face) {
        faces_.push_back(face);
    }
    return face;
}

// Takes the library lock and then each face's lock. Code that holds a face's lock must not call
// into the library, or two threads could wait on each other. The inner lock is declared after the
// face pointer, so it is released before the face can be destroyed.
void FontLibrary::drop_all_glyphs() {
    std::lock_guard guard(mutex_);
    for (const auto& w : faces_) {
        if (auto face = w.lock()) {
            auto lock = face->lock();
            face->drop_glyphs();
        }
    }
}

}  // namespace tess::platform::gdi
