// The design of the keyboard skin as data: the key kinds with their sizes
// and looks, where each picture sits on the sheet, the lens pictures and the
// extra layout. The sheet painter and the skin writer both read it, so the
// picture geometry in the skin always matches the sheet.
//
// Sizes are for a 240-pixel-wide screen at 96 DPI. Every character row is
// eleven keys, nine of 22 pixels and one of 21 at each end (21 + 9 x 22 +
// 21 = 240); the function row adds up to 240 as well. Lens keys are twice
// the keyboard keys, and the sheet for 192 DPI is this layout with every
// coordinate doubled, drawn afresh at that size.
#pragma once

#include <string>
#include <vector>

namespace tess::artgen {

enum class Face {
    Character,
    Shift,
    Extra,
    Layout,
    Space,
    Backspace,
    Enter,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
};

struct KindDesign {
    const char* name;
    int width, height;  // on the keyboard; the lens key is kZoom times larger
    Face face;
};

// A rectangle on the 96-DPI sheet.
struct SheetRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The four pictures of one kind, in the order of the skin's attributes.
struct KindPictures {
    KindDesign kind;
    SheetRect keyboard_normal, keyboard_pressed, lens_normal, lens_pressed;
};

struct ExtraKey {
    std::u16string text;        // the key's character, or the name of its function
    std::u16string with_shift;  // empty: no "with_shift"
    const char* type = nullptr;
    const char* shift_type = nullptr;
};

struct ExtraRow {
    const char* type;  // null: no "type" (the second page gives characters only)
    std::vector<ExtraKey> keys;
};

struct SheetLayout {
    int width = 0, height = 0;
    std::vector<KindPictures> kinds;
    // Lens frame, its mask and the mask of its background; the keyboard only
    // takes its lens size from the frame mask.
    SheetRect lens_border, lens_border_mask, lens_background_mask;
};

class KeyboardDesign {
  public:
    static constexpr int kZoom = 2;
    static constexpr int kLensSize = 100;
    static constexpr const char* kSheetName = "keyboard";
    static constexpr const char* kFontName = "Tahoma";
    static constexpr int kKeyboardFontSize = 10;
    static constexpr int kZoomFontSize = 16;

    static const std::vector<KindDesign>& kinds();
    static SheetLayout layout();
    // The extra mode's pages: the first gives the keys and their
    // characters, the second other characters for the same keys.
    static const std::vector<ExtraRow>& extra_layout();
    static const std::vector<ExtraRow>& extra_layout2();

    // The text area inside a picture of `unit` pixels per design pixel
    // (1 on the keyboard, kZoom in the lens): the face without its gutter
    // and shadow.
    static int inset_left(int unit) { return unit; }
    static int inset_top(int unit) { return unit; }
    static int inset_right(int unit) { return unit; }
    static int inset_bottom(int unit) { return 2 * unit; }
};

}  // namespace tess::artgen
