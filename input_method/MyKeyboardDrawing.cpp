// Drawing the keyboard and the zoom keyboard into their off-screen buffers.
// Every face is a block copy from the skin's one image sheet; labels are text
// on top. The clean buffers (all faces normal, no labels) are drawn once per
// initialisation; a full redraw starts from them, and single keys are then
// redrawn in place as the highlight moves.
#include "input_method/MyKeyboard.h"

#include "common/fonts/ClipCanvas.h"
#include "common/fonts/HDCSelector.h"
#include "common/images/ScreenDC.h"
#include "resources/layouts/MyLayout.h"
#include "resources/skin/KeyKinds.h"
#include "resources/skin/MySkin.h"

namespace tess::input_method {

namespace {

// The label colours of a normal key, and of a pressed key and the layout
// key, on the keyboard and in the zoom keyboard. The lens shows the zoom
// keyboard blended half and half with the screen, which halves every
// difference; its labels are therefore near-black on its white faces (pure
// black is "nothing drawn" to the lens), so that they keep as much contrast
// as the blend leaves, and its pressed faces are drawn dark under white.
constexpr MyKeyboard::LabelInk kNormalInk{RGB(53, 72, 97), RGB(0, 2, 8)};
constexpr MyKeyboard::LabelInk kPressedInk{RGB(255, 255, 255), RGB(255, 255, 255)};
constexpr COLORREF kFrameColour = RGB(255, 255, 255);

void copyFace(HDC target, const SkinRect& r, HDC sheet, SkinPoint from) {
    if (target && sheet) {
        BitBlt(target, r.x, r.y, r.width, r.height, sheet, from.x, from.y, SRCCOPY);
    }
}

void fillBlack(HDC dc, int w, int h) {
    if (!dc) {
        return;
    }
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    RECT all{0, 0, w, h};
    FillRect(dc, &all, black);
    DeleteObject(black);
}

POINT originOf(const SkinRect& r) {
    return {r.x, r.y};
}

SIZE sizeOf(const SkinRect& r) {
    return {r.width, r.height};
}

}  // namespace

// The sheet and the two current buffers selected for one drawing pass, each
// buffer through a canvas clipped to what the pass may change.
struct MyKeyboard::Pass {
    ScreenDC screen;
    HDCSelector sheet;
    HDCSelector keyboard_dc;
    HDCSelector zoom_dc;
    ClipCanvas keyboard;
    ClipCanvas zoom;

    Pass(HBITMAP sheet_bitmap, HBITMAP keyboard_bitmap, SIZE keyboard_size, HBITMAP zoom_bitmap,
         SIZE zoom_size)
        : sheet(screen.get(), sheet_bitmap),
          keyboard_dc(screen.get(), keyboard_bitmap),
          zoom_dc(screen.get(), zoom_bitmap),
          keyboard(keyboard_dc.dc(), {0, 0}, keyboard_size),
          zoom(zoom_dc.dc(), {0, 0}, zoom_size) {}
};

MyKeyboard::Pass MyKeyboard::currentPass() const {
    return Pass(sheetBitmap(), keyboard_buffer, keyboardSize(), zoom_buffer,
                {zoom_buffer_w, zoom_buffer_h});
}

SIZE MyKeyboard::keyboardSize() const {
    return {keyboard_client.right - keyboard_client.left,
            keyboard_client.bottom - keyboard_client.top};
}

HBITMAP MyKeyboard::sheetBitmap() const {
    return skin ? skinSheet(*skin) : nullptr;
}

void MyKeyboard::drawLabel(HFONT font, HDC canvas, COLORREF colour, const std::u16string& text,
                           int left, int top, int w, int h) {
    if (!font || !canvas) {
        return;
    }
    const COLORREF old_colour = SetTextColor(canvas, colour);
    HGDIOBJ old_font = SelectObject(canvas, font);
    const int old_mode = SetBkMode(canvas, TRANSPARENT);
    RECT box{left, top, left + w, top + h};
    DrawTextW(canvas, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(canvas, old_mode);
    SelectObject(canvas, old_font);
    SetTextColor(canvas, old_colour);
}

void MyKeyboard::drawCleanBuffers() {
    current_key = KeyPos::none();
    Pass pass(sheetBitmap(), keyboard_clean_buffer, keyboardSize(), zoom_clean_buffer,
              {zoom_buffer_w, zoom_buffer_h});
    HDC keyboard = pass.keyboard.dc();
    HDC zoom = pass.zoom.dc();
    // What no key covers is black: the lens shows the background there.
    fillBlack(keyboard, keyboardSize().cx, keyboardSize().cy);
    fillBlack(zoom, zoom_buffer_w, zoom_buffer_h);

    // A white frame one pixel outside the zoom keyboard, so that the lens
    // shows where the keyboard ends.
    if (zoom && skin) {
        const SIZE size = skinZoomKeyboardSize(*skin);
        const SIZE corner = {size.cx + zoom_margin.x, size.cy + zoom_margin.y};
        const int W = static_cast<int>(corner.cx - lens_w * 0.5);
        const int H = static_cast<int>(corner.cy - lens_h * 0.5);
        const int L = lens_w / 2 - 1, T = lens_h / 2 - 1;
        const int R = W + lens_w / 2, B = H + lens_h / 2;
        HPEN pen = CreatePen(PS_SOLID, 1, kFrameColour);
        HGDIOBJ old_pen = SelectObject(zoom, pen);
        const POINT frame[] = {{L, T}, {R, T}, {R, B}, {L, B}, {L, T}};
        Polyline(zoom, frame, 5);
        SelectObject(zoom, old_pen);
        DeleteObject(pen);
    }

    for (const auto& row : keyRows()) {
        for (const SkinKeyRecord& key : row) {
            copyFace(keyboard, key.keyboard_rect, pass.sheet.dc(), key.sheet_k_n);
            copyFace(zoom, zoom_margin.place(key.zoom_rect), pass.sheet.dc(), key.sheet_z_n);
        }
    }
}

void MyKeyboard::overlayNamed(Pass& pass, const char16_t* name, bool pressed) {
    const std::optional<SkinKeyRecord> key = skin ? skin->key_record(name) : std::nullopt;
    if (!key) {
        return;
    }
    copyFace(pass.keyboard.dc(), key->keyboard_rect, pass.sheet.dc(),
             pressed ? key->sheet_k_p : key->sheet_k_n);
    copyFace(pass.zoom.dc(), zoom_margin.place(key->zoom_rect), pass.sheet.dc(),
             pressed ? key->sheet_z_p : key->sheet_z_n);
}

void MyKeyboard::drawKeyLabels(Pass& pass, const SkinKeyRecord& key, const LabelInk& ink,
                               KeyChar key_char, bool layout_label) {
    // The label boxes are those of the key's own kind.
    const SkinTextArea kb = skin ? skinKeyboardTextBox(*skin, key.type) : SkinTextArea{};
    const SkinTextArea zb = skin ? skinZoomTextBox(*skin, key.type) : SkinTextArea{};
    const SkinRect zoom_rect = zoom_margin.place(key.zoom_rect);
    auto both = [&](const std::u16string& text, const LabelInk& in) {
        drawLabel(keyboard_font.handle(), pass.keyboard.dc(), in.keyboard, text,
                  key.keyboard_rect.x + kb.dx, key.keyboard_rect.y + kb.dy, kb.width, kb.height);
        drawLabel(zoom_font.handle(), pass.zoom.dc(), in.zoom, text, zoom_rect.x + zb.dx,
                  zoom_rect.y + zb.dy, zb.width, zb.height);
    };
    if (!key_char.is_function && key_char.ch != KeyChar::kNoChar) {
        both(std::u16string(1, key_char.ch), ink);
    }
    if (layout_label && layout) {
        both(layout->short_caption, kPressedInk);
    }
}

void MyKeyboard::redrawAll() {
    current_key = KeyPos::none();
    {
        Pass pass = currentPass();
        {
            ScreenDC screen;
            HDCSelector keyboard_clean(screen.get(), keyboard_clean_buffer);
            HDCSelector zoom_clean(screen.get(), zoom_clean_buffer);
            if (pass.keyboard.dc() && keyboard_clean.dc()) {
                BitBlt(pass.keyboard.dc(), 0, 0, keyboardSize().cx, keyboardSize().cy,
                       keyboard_clean.dc(), 0, 0, SRCCOPY);
            }
            if (pass.zoom.dc() && zoom_clean.dc()) {
                BitBlt(pass.zoom.dc(), 0, 0, zoom_buffer_w, zoom_buffer_h, zoom_clean.dc(), 0, 0,
                       SRCCOPY);
            }
        }
        if (modes.shift_on) {
            overlayNamed(pass, key_kind::kShift, true);
        }
        if (modes.extraMode()) {
            overlayNamed(pass, key_kind::kExtra, true);
            for (const char16_t* arrow : key_kind::kArrows) {
                overlayNamed(pass, arrow, false);
            }
        }
        const int layout_type = typeOf(key_kind::kLayout);
        const auto& rows = keyRows();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            for (int j = 0; j < static_cast<int>(rows[i].size()); ++j) {
                const SkinKeyRecord& key = rows[i][j];
                drawKeyLabels(pass, key, kNormalInk, keyChar({i, j}), key.type == layout_type);
            }
        }
    }
    if (keyboard_window) {
        InvalidateRect(keyboard_window, nullptr, FALSE);
    }
    initialized = true;
}

void MyKeyboard::drawKeyIn(Pass& pass, KeyPos pos, bool pressed) {
    const SkinKeyRecord* key = keyAt(pos);
    if (!key) {
        return;
    }
    const KeyChar key_char = keyChar(pos);
    const int t = effectiveType(pos);
    const SkinRect zoom_rect = zoom_margin.place(key->zoom_rect);
    pass.keyboard.pushClip(originOf(key->keyboard_rect), sizeOf(key->keyboard_rect));
    pass.zoom.pushClip(originOf(zoom_rect), sizeOf(zoom_rect));
    // The face is that of the effective kind: the arrow cluster shows arrows
    // in extra mode.
    const KeyFaces faces = skin ? skinFaces(*skin, t) : KeyFaces{};
    copyFace(pass.keyboard.dc(), key->keyboard_rect, pass.sheet.dc(),
             pressed ? faces.sheet_k_p : faces.sheet_k_n);
    copyFace(pass.zoom.dc(), zoom_rect, pass.sheet.dc(),
             pressed ? faces.sheet_z_p : faces.sheet_z_n);
    drawKeyLabels(pass, *key, pressed ? kPressedInk : kNormalInk, key_char,
                  t == typeOf(key_kind::kLayout));
    pass.keyboard.popClip();
    pass.zoom.popClip();
}

void MyKeyboard::drawKey(KeyPos pos, bool pressed) {
    {
        Pass pass = currentPass();
        drawKeyIn(pass, pos, pressed);
    }
    current_key = pos;
}

bool MyKeyboard::keepsPressedFace(KeyPos pos) const {
    return (modes.shift_on && pos == placeOf(key_kind::kShift)) ||
           (modes.extraMode() && pos == placeOf(key_kind::kExtra));
}

void MyKeyboard::moveToKey(KeyPos pos) {
    {
        Pass pass = currentPass();
        if (!current_key.isNone() && !keepsPressedFace(current_key)) {
            drawKeyIn(pass, current_key, false);
        }
        drawKeyIn(pass, pos, true);
    }
    current_key = pos;
}

void MyKeyboard::releaseKey() {
    if (!current_key.isNone() && !keepsPressedFace(current_key)) {
        Pass pass = currentPass();
        drawKeyIn(pass, current_key, false);
    }
    current_key = KeyPos::none();
}

void MyKeyboard::paintKeyboard(HWND window) {
    if (!initialized || window != keyboard_window) {
        return;
    }
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT client{0, 0, 0, 0};
    GetClientRect(window, &client);
    {
        HDCSelector buffer(dc, keyboard_buffer);
        if (dc && buffer.dc()) {
            BitBlt(dc, 0, 0, client.right, client.bottom, buffer.dc(), 0, 0, SRCCOPY);
        }
    }
    EndPaint(window, &paint);
}

}  // namespace tess::input_method
