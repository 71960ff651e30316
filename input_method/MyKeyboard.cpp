// The keyboard model: initialisation of the buffers and the lens from the
// windows, the skin and the layout; the key lookup; the modifier keys.
#include "input_method/MyKeyboard.h"

#include "common/log/Log.h"
#include "common/text_files/KeyValueFile.h"
#include "resources/layouts/LayoutFiles.h"
#include "resources/layouts/LayoutChoice.h"
#include "resources/layouts/MyLayout.h"

namespace tess::input_method {

namespace {

// Names of the key kinds that the keyboard gives a meaning to.
constexpr const char16_t* kShift = u"shift";
constexpr const char16_t* kExtra = u"extra";
constexpr const char16_t* kLayout = u"layout";

// 1 on a 96 DPI screen, 2 on every other.
int screenDpiFactor() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) {
        ReleaseDC(nullptr, screen);
    }
    return dpi == 96 ? 1 : 2;
}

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

void deleteBitmap(HBITMAP& bitmap) {
    if (bitmap) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
}

}  // namespace

MyKeyboard::MyKeyboard() : lens_timer(*this), repeat_timer(*this) {
    get_log().write(u"MyKeyboard::MyKeyboard()\n");
    f = screenDpiFactor();
}

MyKeyboard::~MyKeyboard() {
    get_log().write(u"MyKeyboard::~MyKeyboard()\n");
    cleanup();
    lens_map_source.clear();
    lens_map_fraction.clear();
    touch_history.clear();
}

void MyKeyboard::cleanup() {
    get_log().write(u"cleanup\n");
    for (HBITMAP* bitmap : {&keyboard_buffer, &keyboard_clean_buffer, &zoom_buffer,
                            &zoom_clean_buffer, &lens_background, &lens_output, &lens_source}) {
        deleteBitmap(*bitmap);
    }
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

void MyKeyboard::reInit(HWND keyboard_window_, HWND lens_window_, MySkin& skin_,
                        MyLayout& layout_) {
    get_log().write(u"(MyKeyboard::reInit)\n");
    Stopwatch watch;
    layout_name = layout_.name;
    previous_layout_name = layout_name;
    shift_on = false;
    pen_down = false;
    extra_mode = false;
    shift_locked = false;
    zoom_ratio_x = 0;
    zoom_ratio_y = 0;
    cleanup();

    if (skin != &skin_) {
        // The half-lens offset belongs to one skin's table.
        keys_offset = false;
    }
    layout = &layout_;
    skin = &skin_;
    lens_window = lens_window_;
    keyboard_window = keyboard_window_;
    current_key = KeyPos::none();
    zoom_origin = {0, 0};
    if (!keys_offset) {
        keys = readSkinKeys(skin_);
    }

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
    lens_w = lens_client.right;
    lens_h = lens_client.bottom;

    SIZE zoom = lastKeyCorner(keys.rows, true);
    zoom.cx -= applied_offset.x;
    zoom.cy -= applied_offset.y;
    zoom_buffer_w = lens_w + zoom.cx;
    zoom_buffer_h = lens_h + zoom.cy;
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

    if (!keys_offset) {
        applied_offset = {lens_w / 2, lens_h / 2};
        auto shift = [this](KeyRecord& key) {
            key.zoom_rect.x += applied_offset.x;
            key.zoom_rect.y += applied_offset.y;
        };
        for (auto& row : keys.rows) {
            for (KeyRecord& key : row) {
                shift(key);
            }
        }
        for (auto& [name, key] : keys.arrows) {
            shift(key);
        }
        keys_offset = true;
    }

    buildLensMap();

    const std::u16string face = skinFontName(skin_);
    keyboard_font = FontRef(FontDesc{skinKeyboardFontSize(skin_), f, 1, 0, 0, face});
    zoom_font = FontRef(FontDesc{skinZoomFontSize(skin_), f, 1, 0, 0, face});

    drawCleanBuffers();
    redrawAll();
    get_log().write(u"(MyKeyboard::Init)").write(watch.elapsed()).write(u"\n");
    initialized = true;
}

const KeyRecord* MyKeyboard::keyAt(KeyPos pos) const {
    if (pos.row < 0 || pos.row >= static_cast<int>(keys.rows.size())) {
        return nullptr;
    }
    const auto& row = keys.rows[pos.row];
    if (pos.column < 0 || pos.column >= static_cast<int>(row.size())) {
        return nullptr;
    }
    return &row[pos.column];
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

KeyPos MyKeyboard::hitTest(int x, int y) const {
    return hitTestRows(
        keys.rows, [](const KeyRecord& key) { return key.keyboard_rect; }, keyboard_client, x, y);
}

const std::u16string* MyKeyboard::lineFor(int row) const {
    const MyLayout* source = extra_mode && skin ? &skinExtraLayout(*skin) : layout;
    if (!source || row < 0) {
        return nullptr;
    }
    const std::vector<std::u16string>& lines = shift_on ? source->shifted_rows : source->rows;
    return row < static_cast<int>(lines.size()) ? &lines[row] : nullptr;
}

KeyChar MyKeyboard::keyChar(KeyPos pos) const {
    return keyCharOfLine(lineFor(pos.row), pos.row, pos.column);
}

int MyKeyboard::effectiveType(KeyPos pos) const {
    if (const char16_t* arrow = extra_mode ? arrowClusterKind(pos) : nullptr) {
        return typeOf(arrow);
    }
    const KeyRecord* key = keyAt(pos);
    return key ? key->type : 0;
}

void MyKeyboard::pressShift() {
    const ShiftState after =
        afterShiftPress({shift_on, shift_locked}, extra_mode,
                        shift_on && !shift_locked && shift_watch.elapsed() < kShiftDoubleTap);
    if (after.on && !after.locked && !shift_on) {
        shift_watch.start();
    }
    shift_on = after.on;
    shift_locked = after.locked;
    redrawAll();
}

void MyKeyboard::toggleExtra() {
    shift_on = false;
    shift_locked = false;
    extra_mode = !extra_mode;
    redrawAll();
}

void MyKeyboard::switchLayout() {
    // The list is read afresh, so the settings program's changes apply now.
    KeyValueFile active(active_layouts_path());
    if (active.table.empty()) {
        layout_name = u"english";
        previous_layout_name = u"english";
    } else if (!typed_since_switch || layout_name == previous_layout_name) {
        layout_name = choose_next_layout(layout_name);
    } else {
        std::swap(layout_name, previous_layout_name);
    }
    if (layout) {
        layout->Init(layout_name);
    }
    typed_since_switch = false;
    redrawAll();
}

void MyKeyboard::on_timer(Timer& timer) {
    if (&timer == &lens_timer) {
        // Never by itself over the function keys (row 3 and any row below
        // it); a press outside all keys counts as row -1.
        if (pen_down && current_key.row < kCharacterRows) {
            if (GetCapture() != keyboard_window) {
                redrawAll();
            } else {
                lens_hidden = false;
                ShowWindow(lens_window, SW_SHOW);
            }
        }
    } else if (&timer == &repeat_timer) {
        if (pen_down) {
            if (hold_watch.elapsed() > kRepeatAfterHeld) {
                repeatBackspace();
            }
            repeat_timer.start(kRepeatEvery);
        }
    }
}

}  // namespace tess::input_method
