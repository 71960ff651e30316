// The keyboard model: initialisation of the buffers and the lens from the
// windows, the skin and the layout; the key lookup; the modifier keys.
#include "input_method/MyKeyboard.h"

#include "common/fonts/ScreenScale.h"
#include "common/log/Log.h"
#include "common/text_files/KeyValueFile.h"
#include "input_method/PanelPlace.h"
#include "resources/layouts/LayoutChoice.h"
#include "resources/layouts/LayoutFiles.h"
#include "resources/layouts/MyLayout.h"
#include "resources/skin/KeyKinds.h"
#include "resources/skin/MySkin.h"

namespace tess::input_method {

namespace {

// Makes a 32-bit section whose pixels can be read and written directly through bits. The memory
// belongs to the bitmap, so bits is valid only until the bitmap is deleted; on failure both the
// result and bits are null.
HBITMAP createLensSection(int w, int h, uint32_t*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;  // positive: bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    ReleaseDC(nullptr, screen);
    bits = section ? static_cast<uint32_t*>(pixels) : nullptr;
    return section;
}

// Clearing the handle lets cleanup run again without deleting a bitmap twice.
void deleteBitmap(HBITMAP& bitmap) {
    if (bitmap) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
}

}  // namespace

MyKeyboard::MyKeyboard() : lens_timer(*this), repeat_timer(*this) {
    get_log().write(u"MyKeyboard::MyKeyboard()\n");
    f = screen_scale_factor();
}

MyKeyboard::~MyKeyboard() {
    get_log().write(u"MyKeyboard::~MyKeyboard()\n");
    cleanup();
    lens_map_source.clear();
    lens_map_fraction.clear();
    lens_plan = {};
    touch_history.clear();
}

// Runs before every new set-up and on destruction. Only bitmaps and timers are released; fonts,
// the lens map and the references to windows, skin and layout stay.
void MyKeyboard::cleanup() {
    get_log().write(u"cleanup\n");
    for (HBITMAP* bitmap : {&keyboard_buffer, &keyboard_clean_buffer, &zoom_buffer,
                            &zoom_clean_buffer, &lens_background, &lens_output, &lens_source}) {
        deleteBitmap(*bitmap);
    }
    // These pointed into the sections deleted above and would dangle.
    lens_background_bits = nullptr;
    lens_output_bits = nullptr;
    lens_source_bits = nullptr;
    if (lens_timer.is_running()) {
        lens_timer.stop();
    }
    if (repeat_timer.is_running()) {
        repeat_timer.stop();
    }
}

// Order matters: old bitmaps go before their handles are overwritten, sizes are measured before
// the buffers and margin that depend on them, and drawing comes last.
void MyKeyboard::reInit(HWND keyboard_window_, HWND lens_window_, MySkin& skin_,
                        MyLayout& layout_) {
    get_log().write(u"(MyKeyboard::reInit)\n");
    Stopwatch watch;
    modes = modes.restarted(layout_.name);
    pen_down = false;
    zoom_ratio_x = 0;
    zoom_ratio_y = 0;
    cleanup();

    layout = &layout_;
    skin = &skin_;
    lens_window = lens_window_;
    keyboard_window = keyboard_window_;
    current_key = KeyPos::none();
    zoom_origin = {0, 0};

    keyboard_client = {0, 0, 0, 0};
    GetClientRect(keyboard_window, &keyboard_client);
    const int w = keyboard_client.right - keyboard_client.left;
    const int h = keyboard_client.bottom - keyboard_client.top;
    if (HDC dc = GetDC(keyboard_window)) {
        keyboard_buffer = CreateCompatibleBitmap(dc, w * f, h * f);
        keyboard_clean_buffer = CreateCompatibleBitmap(dc, w * f, h * f);
        ReleaseDC(keyboard_window, dc);
    }

    lens_client = {0, 0, 0, 0};
    GetClientRect(lens_window, &lens_client);
    // A client rectangle starts at 0, 0, so right and bottom are the width and height.
    lens_w = lens_client.right;
    lens_h = lens_client.bottom;

    const SIZE zoom = skinZoomKeyboardSize(skin_);
    // The buffer exceeds the zoom keyboard by one whole lens size in each direction, which leaves
    // room around the keys for the lens to reach past their edge.
    zoom_buffer_w = lens_w + zoom.cx;
    zoom_buffer_h = lens_h + zoom.cy;
    // Zoom pixels per scaled keyboard pixel: a zoom keyboard 1200 wide over a client width of 600
    // with f = 1 gives 2.0. An empty client area gives 0 instead of a division by zero.
    zoom_ratio_x = w * f != 0 ? static_cast<double>(zoom.cx) / (static_cast<double>(w) * f) : 0;
    zoom_ratio_y = h * f != 0 ? static_cast<double>(zoom.cy) / (static_cast<double>(h) * f) : 0;

    if (HDC dc = GetDC(lens_window)) {
        zoom_buffer = CreateCompatibleBitmap(dc, zoom_buffer_w, zoom_buffer_h);
        zoom_clean_buffer = CreateCompatibleBitmap(dc, zoom_buffer_w, zoom_buffer_h);
        ReleaseDC(lens_window, dc);
    }
    if (lens_w > 0 && lens_h > 0) {
        lens_background = createLensSection(lens_w, lens_h, lens_background_bits);
        lens_output = createLensSection(lens_w, lens_h, lens_output_bits);
        lens_source = createLensSection(lens_w, lens_h, lens_source_bits);
    }

    // Must be set before drawCleanBuffers, which places every zoom face with it.
    zoom_margin = ZoomMargin::ofLens(lens_w, lens_h);

    buildLensMap();

    const std::u16string face = skinFontName(skin_);
    keyboard_font = FontRef(FontDesc{skinKeyboardFontSize(skin_), f, 1, 0, 0, face});
    zoom_font = FontRef(FontDesc{skinZoomFontSize(skin_), f, 1, 0, 0, face});

    // redrawAll starts by copying the clean buffers and then draws labels with the fonts made
    // above, so both must exist by then.
    drawCleanBuffers();
    redrawAll();
    get_log().write(u"(MyKeyboard::Init)").write(watch.elapsed()).write(u"\n");
    initialized = true;
}

const SkinKeyRecord* MyKeyboard::keyAt(KeyPos pos) const {
    return skin ? skinKeyAt(*skin, pos) : nullptr;
}

int MyKeyboard::typeOf(const char16_t* name) const {
    return skin ? skinTypeOf(*skin, name) : 0;
}

bool MyKeyboard::hasType(const char16_t* name, int type) const {
    return typeOf(name) == type;
}

KeyPos MyKeyboard::placeOf(const char16_t* name) const {
    return skin ? skinPlaceOf(*skin, name) : KeyPos::none();
}

// The static empty table gives the returned reference something lasting to refer to while there is
// no skin.
const std::vector<std::vector<SkinKeyRecord>>& MyKeyboard::keyRows() const {
    static const std::vector<std::vector<SkinKeyRecord>> kNoKeys;
    return skin ? skin->key_rows : kNoKeys;
}

KeyPos MyKeyboard::hitTest(int x, int y) const {
    return hitTestRows(
        keyRows(), [](const SkinKeyRecord& key) { return key.keyboard_rect; }, keyboard_client, x,
        y);
}

// Picks the row of characters from the layout, or from the skin's extra page in extra mode. The
// result points into that source, so it must not be kept across a layout switch; it is null for a
// negative row, a row past the end or an absent source.
const std::u16string* MyKeyboard::lineFor(int row, const KeyboardModes& as) const {
    const MyLayout* source = !as.extraMode() ? layout
                             : skin          ? skinExtraPage(*skin, as.extra_page)
                                             : nullptr;
    if (!source || row < 0) {
        return nullptr;
    }
    const std::vector<std::u16string>& lines = as.shift_on ? source->shifted_rows : source->rows;
    return row < static_cast<int>(lines.size()) ? &lines[row] : nullptr;
}

KeyChar MyKeyboard::keyCharIn(KeyPos pos, const KeyboardModes& as) const {
    return keyCharOfLine(lineFor(pos.row, as), pos.row, pos.column);
}

// In extra mode a position in the arrow cluster takes the arrow's kind in place of its own. A
// position without a key gives 0.
int MyKeyboard::effectiveTypeIn(KeyPos pos, const KeyboardModes& as) const {
    if (const char16_t* arrow = as.extraMode() ? arrowClusterKind(pos) : nullptr) {
        return typeOf(arrow);
    }
    const SkinKeyRecord* key = keyAt(pos);
    return key ? key->type : 0;
}

// Equal modes return early, which spares a full redraw and also keeps current_key, since redrawAll
// resets it.
void MyKeyboard::changeModes(const KeyboardModes& next) {
    if (next == modes) {
        return;
    }
    modes = next;
    redrawAll();
}

// The watch starts only when shift turns on, so the double tap is timed from that press: with
// shift still on, a second press after 0.3 s counts as one, after 0.6 s it does not.
void MyKeyboard::pressShift() {
    const KeyboardModes next =
        modes.afterShift(modes.shift_on && shift_watch.elapsed() < kShiftDoubleTap);
    if (next.shiftTurnedOnFrom(modes)) {
        shift_watch.start();
    }
    modes = next;
    redrawAll();
}

// Without a skin the cycle is computed for a single page.
void MyKeyboard::toggleExtra() {
    modes = modes.afterExtra(skin ? skinExtraPages(*skin) : 1);
    redrawAll();
}

void MyKeyboard::switchLayout() {
    // The list is read afresh, so the settings program's changes apply now.
    KeyValueFile active(active_layouts_path());
    // The second argument tells whether the previous layout is still in the active list.
    modes = modes.afterLayoutKey(layout_after(active.table, modes.layout_name),
                                 active.table.count(modes.previous_layout_name) != 0);
    if (layout) {
        // The layout object is reloaded in place, so the pointer held here stays the same. It must
        // happen before the redraw, which takes its labels from the new rows.
        layout->Init(modes.layout_name);
    }
    redrawAll();
}

// Both timers report here and are told apart by address.
void MyKeyboard::on_timer(Timer& timer) {
    if (&timer == &lens_timer) {
        // Never by itself over the function keys (row 3 and any row below
        // it); a press outside all keys counts as row -1.
        if (pen_down && current_key.row < kCharacterRows) {
            // If the keyboard window no longer holds the mouse capture, the redraw clears the
            // pressed key and the lens stays as it is.
            if (GetCapture() != keyboard_window) {
                redrawAll();
            } else {
                lens_hidden = false;
                ShowWindow(lens_window, SW_SHOW);
            }
        }
    } else if (&timer == &repeat_timer) {
        if (pen_down) {
            // Ticks that come too early only rearm the timer: one at 0.75 s of holding deletes
            // nothing, one at 0.90 s is past the 0.89 s limit and repeats.
            if (hold_watch.elapsed() > kRepeatAfterHeld) {
                repeatBackspace();
            }
            // Each tick starts the next one, so the chain ends at the first tick that finds the
            // pen up.
            repeat_timer.start(kRepeatEvery);
        }
    }
}

}  // namespace tess::input_method
