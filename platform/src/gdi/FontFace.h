// One face at one pixel size, with the metrics GDI reports and a cache of
// rendered glyphs: a label costs FreeType work only the first time each of
// its characters is drawn in that font. Faces are shared by every font with
// the same file, size and synthetic styling (FontLibrary hands them out).
//
// A face is used from the thread that draws; the lock makes sharing safe
// when two threads do. Callers take it once per text run (`lock()`), then
// ask for glyphs with `glyph()`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace tess::platform::gdi {

// A rendered glyph: 8-bit coverage, `width` bytes a row, placed `left`
// pixels right of the pen and `top` pixels above the baseline.
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

struct FaceKey {
    std::string file;
    int index = 0;
    int em_pixels = 0;
    bool embolden = false;
    bool oblique = false;
    bool operator==(const FaceKey&) const = default;
};

class FontFace {
  public:
    // Null when FreeType cannot open the file.
    static std::shared_ptr<FontFace> open(const FaceKey& key);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FaceKey& key() const { return key_; }
    // Cell metrics in pixels: height = ascent + descent.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int height() const { return ascent_ + descent_; }
    int internal_leading() const { return ascent_ + descent_ - key_.em_pixels; }
    int underline_offset() const { return underline_offset_; }
    int line_thickness() const { return line_thickness_; }
    int average_width() const { return average_width_; }
    int max_width() const { return max_width_; }

    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }
    // With the lock held: the glyph of `c` (the face's missing-glyph shape
    // when it has none), rendered on first use.
    const Glyph& glyph(char32_t c);
    // With the lock held: the advance of `c`, rendering it if needed.
    int advance(char32_t c) { return glyph(c).advance; }
    // Forgets every rendered glyph (measurements of a cold cache).
    void drop_glyphs();

  private:
    FontFace() = default;
    void render(char32_t c, Glyph& out);

    FaceKey key_;
    struct FaceRec;
    std::unique_ptr<FaceRec> rec_;
    int ascent_ = 0;
    int descent_ = 0;
    int underline_offset_ = 1;
    int line_thickness_ = 1;
    int average_width_ = 0;
    int max_width_ = 0;
    std::mutex mutex_;
    // Latin-1 is looked up by index, the rest through the map.
    std::array<std::unique_ptr<Glyph>, 256> low_;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> high_;
};

}  // namespace tess::platform::gdi
