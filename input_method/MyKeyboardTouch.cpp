// The pen and the lens. While the pen is down a lens window above the
// keyboard shows an enlarged, slightly bulged excerpt of the zoom keyboard,
// centred on the pen and blended half and half with the screen behind it.
// The key that acts is the one under the pen as it was 65 ms before the
// lift, which discards the drift of a stylus leaving the screen.
#include "input_method/MyKeyboard.h"

#include "common/fonts/HDCSelector.h"
#include "input_method/LensComposer.h"
#include "input_method/PanelPlace.h"

namespace tess::input_method {

namespace {

// A null window must be skipped, since InvalidateRect on null redraws every window on the screen.
// FALSE leaves the background unerased, because the paint covers it.
void invalidate(HWND window) {
    if (window) {
        InvalidateRect(window, nullptr, FALSE);
    }
}

}  // namespace

POINT MyKeyboard::filterPen(POINT raw) {
    return pen_filter.filter(raw);
}

// The keyboard's height is the skin's, whatever height the window has been
// given since.
RECT MyKeyboard::lensPosition(const MySkin& skin_) const {
    // The lens size is scaled by f but the keyboard height is passed as it is. With a 480 x 640
    // screen, f 2, a keyboard 300 high and a lens of 100 x 80, the bottom edge is 640 - 52 - 300 =
    // 288, the top 128 and the left 140.
    const SIZE lens = skinLensSize(skin_);
    return lensRect({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, f,
                    skinKeyboardSize(skin_).cy,
                    {static_cast<LONG>(lens.cx * f), static_cast<LONG>(lens.cy * f)});
}

RECT MyKeyboard::lensPosition() const {
    return skin ? lensPosition(*skin) : RECT{0, 0, 0, 0};
}

// Must run while the lens is off the screen, or the saved pixels would contain the lens itself.
void MyKeyboard::captureBackground() {
    const RECT at = lensPosition();
    HDC screen = GetDC(nullptr);
    if (!screen) {
        return;
    }
    {
        // The inner block ends the selector before the screen DC it was built on is released.
        HDCSelector background(screen, lens_background);
        if (background.dc()) {
            BitBlt(background.dc(), 0, 0, lens_w, lens_h, screen, at.left, at.top, SRCCOPY);
        }
    }
    ReleaseDC(nullptr, screen);
}

void MyKeyboard::restoreBackground() {
    const RECT at = lensPosition();
    HDC screen = GetDC(nullptr);
    if (!screen) {
        return;
    }
    {
        HDCSelector background(screen, lens_background);
        if (background.dc()) {
            BitBlt(screen, at.left, at.top, lens_w, lens_h, background.dc(), 0, 0, SRCCOPY);
        }
    }
    ReleaseDC(nullptr, screen);
}

// This is the excerpt's top left corner, not its centre. The zoom buffer's margin of half a lens
// makes up the difference: with a lens 200 wide, zoomed x 300 lies at 400 in the buffer, the
// middle of 300 to 500.
void MyKeyboard::updateZoomOrigin(int x, int y) {
    zoom_origin.x = static_cast<LONG>(x * zoom_ratio_x * f);
    zoom_origin.y = static_cast<LONG>(y * zoom_ratio_y * f);
}

void MyKeyboard::buildLensMap() {
    // The qualifier reaches the free function, which this method's own name hides. The plan is
    // derived from the two maps, so they are filled first.
    input_method::buildLensMap(lens_w, lens_h, lens_map_source, lens_map_fraction);
    lens_plan = input_method::LensPlan(lens_w, lens_h, lens_map_source, lens_map_fraction);
}

// The flag also stops paintLens from drawing. The window goes first, then the saved pixels return
// to the place it covered.
void MyKeyboard::hideLens() {
    if (lens_window) {
        ShowWindow(lens_window, SW_HIDE);
    }
    lens_hidden = true;
    restoreBackground();
}

void MyKeyboard::onPenDown(int x, int y) {
    press_watch.start();
    touch_history.clear();
    touch_history.push_front(TouchSample{x, y, {}});
    captureBackground();
    hold_watch.start();
    pen_down = true;
    lens_hidden = true;
    lens_timer.start(kLensDelay);
    repeat_timer.start(kRepeatFirst);
    const KeyPos pos = hitTest(x, y);
    // Off the keys the press still counts as begun, so a later move on to a key goes through
    // moveToKey.
    if (pos.isNone()) {
        return;
    }
    updateZoomOrigin(x, y);
    drawKey(pos, true);
    invalidate(keyboard_window);
    invalidate(lens_window);
}

void MyKeyboard::onPenMove(int x, int y) {
    touch_history.push_front(TouchSample{x, y, {}});
    // The sample just added is too young to be dropped, so the list never runs empty here.
    while (touch_history.back().taken.elapsed() >= kHistoryWindow) {
        touch_history.pop_back();
    }
    if (!pen_down) {
        onPenDown(x, y);
        return;
    }
    const KeyPos pos = hitTest(x, y);
    if (pos.isNone()) {
        hold_watch.start();
        releaseKey();
        return;
    }
    // On the same key only the excerpt shifts; hold_watch keeps running, whereas a change of key
    // restarts it.
    if (pos == current_key) {
        updateZoomOrigin(x, y);
        invalidate(lens_window);
        invalidate(keyboard_window);
        return;
    }
    hold_watch.start();
    // Sliding to another key shows a hidden lens at once, without waiting for lens_timer.
    if (lens_hidden) {
        lens_hidden = false;
        if (lens_window) {
            ShowWindow(lens_window, SW_SHOWNORMAL);
        }
    }
    updateZoomOrigin(x, y);
    moveToKey(pos);
}

void MyKeyboard::onPenUp(int x, int y) {
    if (!pen_down) {
        return;
    }
    // With samples at 0, 30, 60 and 90 ms, the last move drops the one at 0, so a lift at 95 ms
    // acts at the 30 ms point. A shorter press uses the lift point itself.
    if (press_watch.elapsed() > kHistoryWindow && !touch_history.empty()) {
        x = touch_history.back().x;
        y = touch_history.back().y;
    }
    pen_down = false;
    updateZoomOrigin(x, y);
    const KeyPos pos = hitTest(x, y);
    if (pos.isNone()) {
        releaseKey();
        if (!lens_hidden) {
            hideLens();
        }
        invalidate(keyboard_window);
        return;
    }
    // Key and kind are read before performKey, which may switch the layout under this position.
    const KeyChar key_char = keyChar(pos);
    const int t = effectiveType(pos);
    if (!current_key.isNone()) {
        performKey(key_char, t);
    }
    // Restored also when the lens never showed: a short tap leaves the
    // screen as it was.
    hideLens();
    invalidate(keyboard_window);
    invalidate(lens_window);
}

// Copies the excerpt at zoom_origin into lens_source, then lets composeLens combine it with the
// saved background straight in the bitmaps' pixel memory.
void MyKeyboard::composeLensFrame() {
    if (!lens_source_bits || !lens_output_bits || !lens_background_bits) {
        return;
    }
    HDC screen = GetDC(nullptr);
    {
        HDCSelector zoom(screen, zoom_buffer);
        HDCSelector source(screen, lens_source);
        if (zoom.dc() && source.dc()) {
            BitBlt(source.dc(), 0, 0, lens_w, lens_h, zoom.dc(), zoom_origin.x, zoom_origin.y,
                   SRCCOPY);
        }
    }
    ReleaseDC(nullptr, screen);
    composeLens({lens_source_bits, lens_background_bits, lens_output_bits, lens_w, lens_h,
                 lens_map_source.data(), lens_map_fraction.data()},
                lens_plan);
}

void MyKeyboard::paintLens(HWND window) {
    // Returning without BeginPaint is fine because lensWindowProc passes the message on to
    // DefWindowProcW, which validates the window.
    if (!initialized || window != lens_window || lens_hidden) {
        return;
    }
    composeLensFrame();
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    {
        HDCSelector output(dc, lens_output);
        if (dc && output.dc()) {
            BitBlt(dc, 0, 0, lens_w, lens_h, output.dc(), 0, 0, SRCCOPY);
        }
    }
    EndPaint(window, &paint);
}

}  // namespace tess::input_method
