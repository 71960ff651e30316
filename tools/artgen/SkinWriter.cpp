/*
 * Builds the skin XML as one string by walking the sheet layout: first the fonts and the key kinds
 * with their four picture positions, then the lens pictures, then the two extra key layouts.
 * Positions are written in the layout's own units, unscaled, so they are pixel positions in the
 * sheet painted at scale 1. Text of the extra keys passes through the escaping helper, while names
 * and types are written as they stand.
 */
#include "tools/artgen/SkinWriter.h"

#include <sstream>

#include "platform/device/Utf.h"

namespace tess::artgen {
namespace {

// Works byte by byte on the UTF-8 form. That is sound because every byte of a multi-byte character
// is 0x80 or above and so can't match one of the five ASCII characters replaced here.
std::string escaped(std::u16string_view text) {
    std::string out;
    for (const char ch : platform::to_utf8(text)) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// Eight integers: the corners P1 and P4 with the text area P2, P3 between.
std::string geometry(const SheetRect& r, int unit) {
    // The insets depend on the unit, 1 for keyboard faces and the zoom factor for lens faces, and
    // must match those the painter leaves around a face, or labels would sit off its body.
    std::ostringstream s;
    s << r.x << ' ' << r.y << ' ' << r.x + KeyboardDesign::inset_left(unit) << ' '
      << r.y + KeyboardDesign::inset_top(unit) << ' '
      << r.x + r.w - KeyboardDesign::inset_right(unit) << ' '
      << r.y + r.h - KeyboardDesign::inset_bottom(unit) << ' ' << r.x + r.w << ' ' << r.y + r.h;
    return s.str();
}

// The same eight-number form with no insets: P2 falls on P1 and P3 on P4. A rectangle at (10, 20)
// of 30 by 40 gives "10 20 10 20 40 60 40 60".
std::string whole(const SheetRect& r) {
    std::ostringstream s;
    s << r.x << ' ' << r.y << ' ' << r.x << ' ' << r.y << ' ' << r.x + r.w << ' ' << r.y + r.h
      << ' ' << r.x + r.w << ' ' << r.y + r.h;
    return s.str();
}

void write_rows(std::ostringstream& x, const std::vector<ExtraRow>& rows) {
    for (const ExtraRow& row : rows) {
        x << "    <row";
        // A null type leaves the attribute out altogether instead of writing an empty one. The key
        // types below follow the same rule.
        if (row.type != nullptr) {
            x << " type=\"" << row.type << "\"";
        }
        x << ">\n";
        for (const ExtraKey& key : row.keys) {
            x << "      <key";
            if (key.type != nullptr) {
                x << " type=\"" << key.type << "\"";
            }
            if (key.shift_type != nullptr) {
                x << " shift_type=\"" << key.shift_type << "\"";
            }
            if (!key.with_shift.empty()) {
                x << " with_shift=\"" << escaped(key.with_shift) << "\"";
            }
            // The text is written even when empty, and on the same line as its tags, so that no
            // indentation becomes part of the label.
            x << ">" << escaped(key.text) << "</key>\n";
        }
        x << "    </row>\n";
    }
}

}  // namespace

std::string skin_xml(const SheetLayout& layout) {
    constexpr int zoom = KeyboardDesign::kZoom;
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      << "<!-- Keyboard skin for a 240-pixel-wide screen at 96 DPI; the sheet \""
      << KeyboardDesign::kSheetName << "_x2\" serves 192 DPI.\n"
      << "     Written by artgen together with the sheet: change tools/artgen, not this file. "
         "-->\n"
      << "<skin ImageFile=\"" << KeyboardDesign::kSheetName << "\">\n"
      << "  <button_skins font_name=\"" << KeyboardDesign::kFontName << "\" font_keyboard_size=\""
      << KeyboardDesign::kKeyboardFontSize << "\" font_zoom_size=\""
      << KeyboardDesign::kZoomFontSize << "\" resolution=\"240x320\">\n";
    // The kind's name becomes the element name, so it has to be a valid XML name. The suffixes n
    // and p stand for the normal and pressed pictures.
    for (const KindPictures& p : layout.kinds) {
        x << "    <" << p.kind.name << " k_n=\"" << geometry(p.keyboard_normal, 1) << "\" k_p=\""
          << geometry(p.keyboard_pressed, 1) << "\" z_n=\"" << geometry(p.lens_normal, zoom)
          << "\" z_p=\"" << geometry(p.lens_pressed, zoom) << "\"/>\n";
    }
    x << "  </button_skins>\n"
      << "  <zoom_background border=\"" << whole(layout.lens_border) << "\" border_mask=\""
      << whole(layout.lens_border_mask) << "\" background_mask=\""
      << whole(layout.lens_background_mask) << "\"/>\n"
      << "  <extra_layout>\n";
    write_rows(x, KeyboardDesign::extra_layout());
    x << "  </extra_layout>\n"
      << "  <extra_layout2>\n";
    write_rows(x, KeyboardDesign::extra_layout2());
    x << "  </extra_layout2>\n"
      << "</skin>\n";
    return x.str();
}

}  // namespace tess::artgen
