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

const std::vector<ExtraRow>& KeyboardDesign::extra_layout() {
    // The character rows of the extra mode: digits, punctuation and the
    // letters that the layouts have no room for (French and Greek), each
    // letter with its capital on shift. The arrow cluster sits at the places
    // the keyboard fixes for it: up at row 1, column 5; left, down and right
    // at row 2, columns 4 to 6. Those keys carry the arrow characters, so
    // they act as arrows and show no label.
    auto row = [](const char16_t* plain, const char16_t* shifted) {
        std::vector<ExtraKey> keys;
        for (int i = 0; plain[i] != 0; ++i) {
            ExtraKey k{std::u16string(1, plain[i]), std::u16string(1, shifted[i])};
            if (i == 0 || plain[i + 1] == 0) {
                k.type = "edge";
            }
            switch (plain[i]) {
                case u'\u2190':
                    k.shift_type = "left_arrow";
                    break;
                case u'\u2191':
                    k.shift_type = "up_arrow";
                    break;
                case u'\u2192':
                    k.shift_type = "right_arrow";
                    break;
                case u'\u2193':
                    k.shift_type = "down_arrow";
                    break;
                default:
                    break;
            }
            keys.push_back(k);
        }
        return keys;
    };
    auto function = [](const char* kind) {
        std::u16string name(kind, kind + std::char_traits<char>::length(kind));
        return ExtraKey{name, {}, kind, nullptr};
    };
    static const std::vector<ExtraRow> rows = {
        {"char", row(u"1234567890-", u"!@#$%&*()=+")},
        {"char", row(u".,?'/\u2191\u00E2\u00EE\u00EF\u00EB\u00FB",
                     u":;\u00BF\"_\u2191\u00C2\u00CE\u00CF\u00CB\u00DB")},
        {"char", row(u"\u00AB\u20AC\u0153\u00E6\u2190\u2193\u2192\u00FC\u00FF\u03CB\u0390",
                     u"\u00BB\u00A1\u0152\u00C6\u2190\u2193\u2192\u00DC\u0178\u03AB\u03B0")},
        {"char",
         {function("shift"), function("extra"), function("layout"), function("space"),
          function("backspace"), function("enter")}},
    };
    return rows;
}

}  // namespace tess::artgen
