#include "tools/artgen/KeyboardDesign.h"

#include <algorithm>

namespace tess::artgen {
namespace {

// Space between pictures on the sheet, so that a person reading the sheet
// sees where each one ends. The keyboard copies exact rectangles.
constexpr int kGap = 2;

}  // namespace

const std::vector<KindDesign>& KeyboardDesign::kinds() {
    // Kind 0 is the ordinary character key: a name the skin lacks maps to
    // kind 0, and that must never be a function key.
    static const std::vector<KindDesign> table = {
        {"char", 22, 20, Face::Character},       {"edge", 21, 20, Face::Character},
        {"shift", 36, 20, Face::Shift},          {"extra", 30, 20, Face::Extra},
        {"layout", 30, 20, Face::Layout},        {"space", 72, 20, Face::Space},
        {"backspace", 36, 20, Face::Backspace},  {"enter", 36, 20, Face::Enter},
        {"up_arrow", 22, 20, Face::UpArrow},     {"down_arrow", 22, 20, Face::DownArrow},
        {"left_arrow", 22, 20, Face::LeftArrow}, {"right_arrow", 22, 20, Face::RightArrow},
    };
    return table;
}

SheetLayout KeyboardDesign::layout() {
    // Four bands, one per picture: keyboard normal, keyboard pressed, lens
    // normal, lens pressed; the lens pictures below them.
    SheetLayout out;
    const int keyboard_h = 20, lens_key_h = keyboard_h * kZoom;
    const int band_kn = 0;
    const int band_kp = band_kn + keyboard_h + kGap;
    const int band_zn = band_kp + keyboard_h + kGap;
    const int band_zp = band_zn + lens_key_h + kGap;
    const int band_lens = band_zp + lens_key_h + kGap;
    int x_keyboard = 0, x_lens = 0;
    for (const KindDesign& kind : kinds()) {
        KindPictures p{kind, {}, {}, {}, {}};
        p.keyboard_normal = {x_keyboard, band_kn, kind.width, kind.height};
        p.keyboard_pressed = {x_keyboard, band_kp, kind.width, kind.height};
        p.lens_normal = {x_lens, band_zn, kind.width * kZoom, kind.height * kZoom};
        p.lens_pressed = {x_lens, band_zp, kind.width * kZoom, kind.height * kZoom};
        x_keyboard += kind.width + kGap;
        x_lens += kind.width * kZoom + kGap;
        out.kinds.push_back(p);
    }
    out.lens_border = {0, band_lens, kLensSize, kLensSize};
    out.lens_border_mask = {kLensSize + kGap, band_lens, kLensSize, kLensSize};
    out.lens_background_mask = {2 * (kLensSize + kGap), band_lens, kLensSize, kLensSize};
    out.width = std::max(x_lens - kGap, 3 * kLensSize + 2 * kGap);
    out.height = band_lens + kLensSize;
    return out;
}

namespace {

// The arrow kind whose glyph `c` is, or null.
const char* arrow_kind(char16_t c) {
    static const struct {
        char16_t glyph;
        const char* kind;
    } arrows[] = {{u'\u2190', "left_arrow"},
                  {u'\u2191', "up_arrow"},
                  {u'\u2192', "right_arrow"},
                  {u'\u2193', "down_arrow"}};
    for (const auto& a : arrows) {
        if (a.glyph == c) {
            return a.kind;
        }
    }
    return nullptr;
}

// One character row of an extra page: a key per character of `plain`, its
// shifted character the one at the same place of `shifted`. On the first
// page, which gives the keys themselves, the two ends are the narrower edge
// keys, and the arrow glyphs make the arrow cluster's keys.
std::vector<ExtraKey> character_row(const char16_t* plain, const char16_t* shifted,
                                    bool with_kinds) {
    std::vector<ExtraKey> keys;
    for (int i = 0; plain[i] != 0; ++i) {
        ExtraKey k{std::u16string(1, plain[i]), std::u16string(1, shifted[i])};
        if (!with_kinds) {
            keys.push_back(k);
            continue;
        }
        if (i == 0 || plain[i + 1] == 0) {
            k.type = "edge";
        }
        k.shift_type = arrow_kind(plain[i]);
        keys.push_back(k);
    }
    return keys;
}

}  // namespace

const std::vector<ExtraRow>& KeyboardDesign::extra_layout() {
    // The extra mode's first page: digits, punctuation and the programmer's
    // symbols. The arrow cluster sits at the places the keyboard fixes for
    // it: up at row 1, column 5; left, down and right at row 2, columns 4 to
    // 6. Those keys carry the arrow characters, so they act as arrows and
    // show no label.
    auto function = [](const char* kind) {
        std::u16string name(kind, kind + std::char_traits<char>::length(kind));
        return ExtraKey{name, {}, kind, nullptr};
    };
    static const std::vector<ExtraRow> rows = {
        {"char", character_row(u"1234567890=", u"!@#$%^&*()+", true)},
        {"char", character_row(u".#$%&\u2191*()-+", u"~`|\\\u20AC\u2191\u00A3[]_^", true)},
        {"char", character_row(u"/:;\"\u2190\u2193\u2192'?!,",
                               u"<>{}\u2190\u2193\u2192\u00AB\u00BB\u00BF\u00A1", true)},
        {"char",
         {function("shift"), function("extra"), function("layout"), function("space"),
          function("backspace"), function("enter")}},
    };
    return rows;
}

const std::vector<ExtraRow>& KeyboardDesign::extra_layout2() {
    // The second page: the letters the layouts have no room for, each small
    // letter with its capital on shift (the Greek iota and upsilon with
    // dialytika and tonos have none). The French accented letters, all of
    // them in alphabetical order, fill the top row and the start of the
    // middle one; the Greek letters with dialytika start the bottom row. The
    // arrow cluster keeps its places, and the keys after the last character
    // of a row type nothing yet.
    static const std::vector<ExtraRow> rows = {
        {nullptr,
         character_row(u"\u00E0\u00E2\u00E6\u00E7\u00E9\u00E8\u00EA\u00EB\u00EE\u00EF\u00F4",
                       u"\u00C0\u00C2\u00C6\u00C7\u00C9\u00C8\u00CA\u00CB\u00CE\u00CF\u00D4",
                       false)},
        {nullptr, character_row(u"\u0153\u00F9\u00FB\u00FC\u00FF\u2191",
                                u"\u0152\u00D9\u00DB\u00DC\u0178\u2191", false)},
        {nullptr, character_row(u"\u03CA\u03CB\u0390\u03B0\u2190\u2193\u2192",
                                u"\u03AA\u03AB\u0390\u03B0\u2190\u2193\u2192", false)},
    };
    return rows;
}

}  // namespace tess::artgen
