// The controller of the on-screen keyboard: its state (current key, pen,
// shift, extra mode, active layout), the off-screen renderings of the
// keyboard and of the larger zoom keyboard, the lens geometry and its
// distortion map, the pen handling with the lens, and the key output.
//
// It reads no files itself: key table, faces and fonts come from the skin,
// the characters from the layout; it only refers to both and to the two
// windows, and owns every bitmap, timer and font it makes. Everything runs
// on the thread of the windows; nothing is locked.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "common/fonts/FontRef.h"
#include "common/scheduler/Timer.h"
#include "input_method/KeyLookup.h"
#include "resources/skin/KeyPos.h"
#include "input_method/KeyboardModes.h"
#include "input_method/LensMap.h"
#include "input_method/LensPlan.h"
#include "input_method/PenFilter.h"
#include "input_method/SkinAccess.h"
#include "input_method/Stopwatch.h"
#include "input_method/TouchSample.h"
#include "input_method/ZoomMargin.h"

namespace tess {
class MyLayout;
class MySkin;
}  // namespace tess

namespace tess::input_method {

class MyKeyboard : public TimerListener {
  public:
    MyKeyboard();
    ~MyKeyboard() override;
    MyKeyboard(const MyKeyboard&) = delete;
    MyKeyboard& operator=(const MyKeyboard&) = delete;

    // Model (initialisation, lookup, modifier keys).
    void reInit(HWND keyboard_window, HWND lens_window, MySkin& skin, MyLayout& layout);
    void cleanup();
    KeyPos hitTest(int x, int y) const;
    KeyChar keyChar(KeyPos pos) const { return keyCharIn(pos, modes); }
    int effectiveType(KeyPos pos) const { return effectiveTypeIn(pos, modes); }
    // The same as the key would be with other modes (the layout loaded now
    // stays): what a key would type with shift, or in extra mode.
    KeyChar keyCharIn(KeyPos pos, const KeyboardModes& as) const;
    int effectiveTypeIn(KeyPos pos, const KeyboardModes& as) const;
    // The kind number of a name; a name that is no kind of the skin gives 0.
    int typeOf(const char16_t* name) const;
    void pressShift();
    void toggleExtra();
    void switchLayout();
    void on_timer(Timer& timer) override;

    // Drawing.
    // A label's colour on the keyboard and in the zoom keyboard.
    struct LabelInk {
        COLORREF keyboard, zoom;
    };
    void drawCleanBuffers();
    void redrawAll();
    void drawKey(KeyPos pos, bool pressed);
    void moveToKey(KeyPos pos);
    void releaseKey();
    void paintKeyboard(HWND window);
    static void drawLabel(HFONT font, HDC canvas, COLORREF colour, const std::u16string& text,
                          int left, int top, int w, int h);

    // Touch and lens.
    POINT filterPen(POINT raw);
    void resetPenFilter(POINT p) { pen_filter.reset(p); }
    void onPenDown(int x, int y);
    void onPenMove(int x, int y);
    void onPenUp(int x, int y);
    // The lens window's place on the screen; the first form also serves
    // before reInit, when the windows are being created.
    RECT lensPosition(const MySkin& skin) const;
    RECT lensPosition() const;
    void captureBackground();
    void restoreBackground();
    void updateZoomOrigin(int x, int y);
    void buildLensMap();
    void paintLens(HWND window);
    // The composition of one lens frame into lens_output, without painting.
    void composeLensFrame();

    // Key output.
    void performKey(KeyChar key, int type);
    void sendChar(char16_t ch);
    void repeatBackspace();
    // The host's callback; null while none is registered. Not referenced.
    void setCallback(IIMCallback* callback) { host_callback = callback; }

    // State that the windows, the input method and tests read.
    bool isInitialized() const { return initialized; }
    bool isPenDown() const { return pen_down; }
    bool isLensHidden() const { return lens_hidden; }
    const KeyboardModes& currentModes() const { return modes; }
    KeyPos currentKey() const { return current_key; }
    const MySkin* currentSkin() const { return skin; }
    const MyLayout* currentLayout() const { return layout; }
    HWND keyboardWindow() const { return keyboard_window; }
    POINT zoomOrigin() const { return zoom_origin; }
    int dpiFactor() const { return f; }
    HBITMAP keyboardBuffer() const { return keyboard_buffer; }
    HBITMAP zoomBuffer() const { return zoom_buffer; }
    int lensWidth() const { return lens_w; }
    int lensHeight() const { return lens_h; }

    // Timing of the pen (seconds).
    static constexpr double kLensDelay = 0.07;
    static constexpr double kHistoryWindow = 0.065;
    static constexpr double kRepeatFirst = 0.45;
    static constexpr double kRepeatEvery = 0.15;
    static constexpr double kRepeatAfterHeld = 0.89;
    static constexpr double kShiftDoubleTap = 0.5;

  private:
    struct Pass;
    Pass currentPass() const;
    SIZE keyboardSize() const;
    const SkinKeyRecord* keyAt(KeyPos pos) const;
    // The skin's key rows; none before the first set-up.
    const std::vector<std::vector<SkinKeyRecord>>& keyRows() const;
    bool hasType(const char16_t* name, int type) const;
    KeyPos placeOf(const char16_t* name) const;
    const std::u16string* lineFor(int row, const KeyboardModes& as) const;
    bool keepsPressedFace(KeyPos pos) const;
    // Takes the modes that `next` gives; a full redraw when they changed.
    void changeModes(const KeyboardModes& next);
    void drawKeyIn(Pass& pass, KeyPos pos, bool pressed);
    void drawKeyLabels(Pass& pass, const SkinKeyRecord& key, const LabelInk& ink, KeyChar key_char,
                       bool layout_label);
    void overlayNamed(Pass& pass, const char16_t* name, bool pressed);
    HBITMAP sheetBitmap() const;
    void hideLens();
    void sendVirtualKey(BYTE vk);
    void arrow(BYTE vk);
    void space();

    MyLayout* layout = nullptr;
    MySkin* skin = nullptr;
    HWND keyboard_window = nullptr;
    RECT keyboard_client{0, 0, 0, 0};
    HWND lens_window = nullptr;
    RECT lens_client{0, 0, 0, 0};
    int lens_w = 0;
    int lens_h = 0;
    int f = 1;

    HBITMAP keyboard_buffer = nullptr;
    HBITMAP keyboard_clean_buffer = nullptr;
    HBITMAP zoom_buffer = nullptr;
    HBITMAP zoom_clean_buffer = nullptr;
    int zoom_buffer_w = 0;
    int zoom_buffer_h = 0;
    HBITMAP lens_background = nullptr;
    HBITMAP lens_output = nullptr;
    HBITMAP lens_source = nullptr;
    uint32_t* lens_background_bits = nullptr;
    uint32_t* lens_output_bits = nullptr;
    uint32_t* lens_source_bits = nullptr;
    double zoom_ratio_x = 0;
    double zoom_ratio_y = 0;
    POINT zoom_origin{0, 0};
    std::vector<int> lens_map_source;
    std::vector<LensFraction> lens_map_fraction;
    LensPlan lens_plan;  // the map recast for the composition
    std::deque<TouchSample> touch_history;

    // Where the skin's zoom rectangles lie in zoom_buffer.
    ZoomMargin zoom_margin;

    KeyPos current_key;
    bool pen_down = false;
    bool lens_hidden = true;
    bool initialized = false;
    KeyboardModes modes;

    Timer lens_timer;
    Timer repeat_timer;
    Stopwatch hold_watch;
    Stopwatch press_watch;
    Stopwatch shift_watch;
    FontRef keyboard_font;
    FontRef zoom_font;

    PenFilter pen_filter;
    IIMCallback* host_callback = nullptr;
};

}  // namespace tess::input_method
