// A device with the shipped resource tree, a panel, the keyboard and lens
// windows wired to one MyKeyboard as the input method wires them, a notes
// window with the focus (it records the key events the arrows inject), and
// a recording host callback. The device's pen and the virtual clock drive
// it, as a person would use it.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MessagePump.h"
#include "Screen.h"
#include "Stylus.h"
#include "common/scheduler/CActiveScheduler.h"
#include "TestDevice.h"
#include "input_method/MyKeyboard.h"
#include "input_method/PanelPlace.h"
#include "input_method/tests/RecordingCallback.h"
#include "resources/layouts/LayoutChoice.h"
#include "resources/layouts/MyLayout.h"
#include "resources/skin/MySkin.h"

namespace tess::testing {

using input_method::MyKeyboard;

// The defaulted comparison lets a test compare the whole recorded list with an expected one.
struct KeyEvent {
    UINT message;  // WM_KEYDOWN or WM_KEYUP
    WPARAM vk;
    bool operator==(const KeyEvent&) const = default;
};

// Only one harness can live at a time, because the window procedures reach it through the static
// current_. The constructor lays the resources, loads layout and skin, creates the keyboard, then
// the windows, and last joins them with reInit; each step uses results of the ones before.
class KeyboardHarness {
  public:
    // `prepare` may change the laid resource tree before anything is read.
    explicit KeyboardHarness(int dpi = 96, int width = 240, int height = 320,
                             const std::function<void(const std::filesystem::path&)>& prepare = {})
        : device_(overrides(dpi, width, height)) {
        current_ = this;
        const std::string lay = std::string(TESS_SOURCE_DIR) + "/scripts/lay-device.sh '" +
                                device_.root().string() + "' >/dev/null";
        // A non-zero exit status of the script leaves ready false. The constructor carries on
        // regardless, so a test should check ready first.
        ready = std::system(lay.c_str()) == 0;
        if (prepare) {
            prepare(resources());
        }
        // Exists before the keyboard and outlives it, since the keyboard's timers run on it.
        scheduler_ = std::make_unique<CActiveScheduler>(nullptr);
        registerClasses();
        layout.Init(choose_first_layout());
        // Init stands on the left of && so that the skin is loaded even when laying the tree
        // failed.
        ready = skin.Init(u"good_skin.xml") && ready;
        keyboard = std::make_unique<MyKeyboard>();
        keyboard->setCallback(&callback);
        // Needs the skin's size and the keyboard's DPI factor, and has to come before reInit,
        // which takes the window handles.
        createWindows();
        keyboard->reInit(keyboard_window, lens_window, skin, layout);
        ShowWindow(lens_window, SW_HIDE);
        // Handles the messages left from creating the windows, so a test starts with none waiting.
        device::MessagePump::dispatch_pending();
        device::Stylus::reset();
    }
    ~KeyboardHarness() {
        // The keyboard goes first: messages sent while the windows are destroyed then find no
        // keyboard and get default handling.
        keyboard.reset();
        // The keyboard window comes before the panel, its parent, because destroying the panel
        // would destroy the child too.
        for (HWND w : {lens_window, keyboard_window, panel, notes}) {
            DestroyWindow(w);
        }
        // A class can be unregistered only once its windows are gone, and the next harness
        // registers the same names.
        for (const char16_t* name : {u"TessTestKeyboard", u"TessTestLens", u"TessTestPlain"}) {
            UnregisterClassW(name, nullptr);
        }
        scheduler_.reset();
        current_ = nullptr;
    }

    // The device's pen at a point given in keyboard client coordinates.
    void down(POINT p) { pen(device::Stylus::down, p); }
    void move(POINT p) { pen(device::Stylus::move, p); }
    void up(POINT p) { pen(device::Stylus::up, p); }
    void advance(uint32_t ms) { device::MessagePump::advance_and_dispatch(ms); }
    // The hold passes in virtual time, so timers that fall due within hold_ms fire between the
    // press and the release.
    void tap(KeyPos key, uint32_t hold_ms = 30) {
        down(centre(key));
        advance(hold_ms);
        up(centre(key));
        device::MessagePump::dispatch_pending();
    }

    // In keyboard client coordinates, as down, move and up expect. Halves round down: x 10 and
    // width 25 give 22. A position outside the skin's rows throws from at().
    POINT centre(KeyPos key) const {
        const SkinKeyRecord& k = skin.key_rows.at(key.row).at(key.column);
        return {k.keyboard_rect.x + k.keyboard_rect.width / 2,
                k.keyboard_rect.y + k.keyboard_rect.height / 2};
    }
    // Gives KeyPos::none() when the skin has no key of this kind.
    KeyPos placeOf(const char16_t* kind) const {
        return skin.key_place(kind).value_or(KeyPos::none());
    }
    const std::filesystem::path& root() const { return device_.root(); }
    std::filesystem::path resources() const {
        return device_.root() / "Program Files/OLMO/Tessarine/resources";
    }
    bool lensShown() const { return IsWindowVisible(lens_window) != 0; }
    // The colour of a key's face on the screen, at a point away from its
    // label: whether it shows pressed.
    uint32_t faceColour(KeyPos pos) const {
        const SkinKeyRecord& key = skin.key_rows.at(pos.row).at(pos.column);
        // Adds the panel's origin, since key rectangles are relative to the keyboard. A key at
        // (24, 30) with height 30, in a panel at (0, 200), is sampled at (27, 245).
        return screen()->pixel(panel_rect.left + key.keyboard_rect.x + 3,
                               panel_rect.top + key.keyboard_rect.y + key.keyboard_rect.height / 2);
    }
    // Rewrites the laid skin file, for a `prepare` of the constructor.
    static void editSkin(const std::filesystem::path& resources,
                         const std::function<void(std::string&)>& edit) {
        const std::filesystem::path file = resources / "good_skin.xml";
        std::string xml(std::filesystem::file_size(file), '\0');
        // The temporary stream closes at the end of this statement, before the file is truncated
        // and written again. Binary mode keeps the byte count equal to the file size used for the
        // string.
        std::ifstream(file, std::ios::binary).read(xml.data(), xml.size());
        edit(xml);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << xml;
    }

    // The screen, and a PNG of it for a person to look at.
    std::shared_ptr<device::Screen> screen() const { return device::Screen::current(); }
    // Returns an empty path if the picture could not be written.
    std::filesystem::path screenshot(const std::string& name) const {
        const std::filesystem::path dir = std::filesystem::path(TESS_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / (name + ".png");
        return screen()->screenshot(file) ? file : std::filesystem::path();
    }

    bool ready = false;  // the resource tree is laid and the skin loaded
    MyLayout layout;
    MySkin skin;
    std::unique_ptr<MyKeyboard> keyboard;
    RecordingCallback callback;
    // Filled by plainProc in order of arrival, and only from messages to the notes window.
    std::vector<KeyEvent> injected;
    HWND panel = nullptr, keyboard_window = nullptr, lens_window = nullptr, notes = nullptr;
    // Screen coordinates, set in createWindows; pen and faceColour use its corner to convert from
    // keyboard coordinates.
    RECT panel_rect{};

  private:
    static device::SettingsOverrides overrides(int dpi, int width, int height) {
        device::SettingsOverrides o;
        o.dpi = dpi;
        o.screen_width = width;
        o.screen_height = height;
        return o;
    }

    // Dispatches before returning, so the keyboard has already handled the action when the test
    // makes its next check.
    void pen(HWND (*action)(int, int), POINT p) {
        action(panel_rect.left + p.x, panel_rect.top + p.y);
        device::MessagePump::dispatch_pending();
    }

    // As the input method's window procedures do it.
    static LRESULT CALLBACK keyboardProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (current_ && current_->keyboard) {
            MyKeyboard& kb = *current_->keyboard;
            // Both halves keep their sign, because a captured pen can be left of or above the
            // window. An lp of 0xFFFB000A gives x 10 and y -5.
            const POINT p{static_cast<SHORT>(LOWORD(lp)), static_cast<LONG>(lp) >> 16};
            switch (m) {
                case WM_PAINT:
                    kb.paintKeyboard(w);
                    break;
                case WM_MOUSEMOVE: {
                    const POINT filtered = kb.filterPen(p);
                    kb.onPenMove(filtered.x, filtered.y);
                    break;
                }
                case WM_LBUTTONDOWN:
                    // The filter gets the press point before any move of this stroke passes
                    // through it. Press and release themselves use the unfiltered point.
                    kb.resetPenFilter(p);
                    // Capture keeps moves and the release coming to this window after the pen has
                    // left it.
                    SetCapture(w);
                    kb.onPenDown(p.x, p.y);
                    break;
                case WM_LBUTTONUP:
                    kb.onPenUp(p.x, p.y);
                    ReleaseCapture();
                    break;
            }
        }
        return DefWindowProcW(w, m, wp, lp);
    }
    static LRESULT CALLBACK lensProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_PAINT && current_ && current_->keyboard) {
            current_->keyboard->paintLens(w);
        }
        return DefWindowProcW(w, m, wp, lp);
    }
    static LRESULT CALLBACK plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        // The panel shares this procedure, so the window is compared to record only what reaches
        // the notes.
        if (current_ && w == current_->notes && (m == WM_KEYDOWN || m == WM_KEYUP)) {
            current_->injected.push_back({m, wp});
        }
        if (m == WM_PAINT && current_ && w == current_->notes) {
            // A light page, so that the lens has something to show through.
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(w, &ps);
            RECT r{};
            GetClientRect(w, &r);
            HBRUSH page = CreateSolidBrush(RGB(236, 240, 232));
            FillRect(dc, &r, page);
            DeleteObject(page);
            EndPaint(w, &ps);
            // BeginPaint has already validated the area, so default handling is not needed.
            return 0;
        }
        return DefWindowProcW(w, m, wp, lp);
    }

    void registerClasses() {
        const struct {
            const char16_t* name;
            WNDPROC proc;
        } classes[] = {{u"TessTestKeyboard", keyboardProc},
                       {u"TessTestLens", lensProc},
                       {u"TessTestPlain", plainProc}};
        for (const auto& c : classes) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = c.proc;
            wc.lpszClassName = reinterpret_cast<LPCWSTR>(c.name);
            RegisterClassW(&wc);
        }
    }

    void createWindows() {
        const int screen_w = GetSystemMetrics(SM_CXSCREEN);
        const int screen_h = GetSystemMetrics(SM_CYSCREEN);
        const int f = keyboard->dpiFactor();
        const SkinPoint kb = skin.keyboard_size();
        const int bar = input_method::bottomBarHeight(f);
        // Fills the screen between a bar at the top and one at the bottom: with a bar of 26 on a
        // screen 320 high, it starts at 26 and is 268 high.
        notes = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(u"TessTestPlain"), nullptr,
                                WS_POPUP | WS_VISIBLE, 0, bar, screen_w, screen_h - 2 * bar,
                                nullptr, nullptr, nullptr, nullptr);
        SetFocus(notes);
        panel_rect = input_method::panelRect({screen_w, screen_h}, f, {kb.x, kb.y});
        // The host's panel never takes the focus from the application.
        panel = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                reinterpret_cast<LPCWSTR>(u"TessTestPlain"), nullptr,
                                WS_POPUP | WS_VISIBLE, panel_rect.left, panel_rect.top, kb.x, kb.y,
                                nullptr, nullptr, nullptr, nullptr);
        // Covers the panel exactly from its corner, which is why adding panel_rect's corner turns
        // keyboard coordinates into screen coordinates.
        keyboard_window = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(u"TessTestKeyboard"),
                                          nullptr, WS_CHILD | WS_VISIBLE, 0, 0, kb.x, kb.y, panel,
                                          nullptr, nullptr, nullptr);
        const RECT at = keyboard->lensPosition(skin);
        // A top-level popup and not a child, so the panel's edges do not clip it. It is created
        // without WS_VISIBLE.
        lens_window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                                      reinterpret_cast<LPCWSTR>(u"TessTestLens"), nullptr, WS_POPUP,
                                      at.left, at.top, at.right - at.left, at.bottom - at.top,
                                      nullptr, nullptr, nullptr, nullptr);
        // Set again after the other windows exist, because injected keys go to the focused window
        // and the notes must receive them.
        SetFocus(notes);
    }

    device::TestDevice device_;
    // The keyboard's timers run on the scheduler, as under the Application.
    std::unique_ptr<CActiveScheduler> scheduler_;
    // Window procedures are static functions without an object, so they find the harness here.
    // They test it for null before use.
    static inline KeyboardHarness* current_ = nullptr;
};

}  // namespace tess::testing
