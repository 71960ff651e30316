// The native window behind a top-level form. It turns window messages into
// the container's input calls (pointer with capture, keys, text, timers,
// activation, size), paints the form through a back buffer, keeps the
// dirty rectangle and the list of OK buttons, and receives the command
// lines a second start of the program sends. All framework windows share
// the application's window class and reach their objects through the
// window map.
#pragma once

#include <windows.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "skin/forms/DirtyRect.h"
#include "skin/forms/FormBase.h"
#include "skin/forms/MenuManager.h"
#include "skin/forms/WindowMap.h"

namespace tess::skin {

class Control;
class Form;

class FormImpl : public WindowHandler {
  public:
    // Messages of the form's own protocol.
    static constexpr UINT kPumpKey = WM_USER + 2;       // (virtual key or char, char or 0)
    static constexpr UINT kEndModal = WM_USER + 33;     // ends the modal loop
    static constexpr UINT kCommandLine = WM_USER + 34;  // a queued command line

    // Creates the window of `form` (hidden behind the title "Loading..."
    // until the form places it) and attaches it to the window map.
    FormImpl(Form& form, Form* owner, bool combo, bool visible);
    ~FormImpl() override;
    FormImpl(const FormImpl&) = delete;
    FormImpl& operator=(const FormImpl&) = delete;

    HWND hwnd() const { return hwnd_; }
    bool combo() const { return combo_; }
    bool flicker() const { return flicker_; }
    const DirtyRect& dirty() const { return dirty_; }

    // Adds to the dirty rectangle and invalidates it, without erasing.
    void invalidate(POINT origin, SIZE size);
    // The whole form dirty, the back buffer dropped.
    void invalidate_all();

    void register_button_ok(Control* control);
    void unregister_button_ok(Control* control);
    const std::vector<Control*>& ok_buttons() const { return ok_buttons_; }
    MenuManager& menu_manager() { return *menu_manager_; }

    void set_focus_if_activated();
    // The input panel up or down while this window is active; on a
    // Smartphone nothing is asked and the platform test's answer returned.
    bool request_input_panel(bool up);
    // A combo form only gives up the capture; others are sent WM_CLOSE.
    void close();

    // Placement marks 1-4, read by the form's placement.
    bool mark(int number) const;
    void set_mark(int number, bool on);

    LRESULT handle_message(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                           bool& default_processing) override;

    // A native control's hook on the form window: it sees every message
    // first and may end its processing. Hooks are not owned and remove
    // themselves before they go.
    void add_hook(WindowHandler* hook);
    void remove_hook(WindowHandler* hook);

  private:
    static size_t index(PointerButton b) { return static_cast<size_t>(b); }
    // A press on a control with gestures on that the pen holds: the right
    // button's down and up instead. False when it was no such press.
    bool held_for_context(POINT point);
    void press(PointerButton button, POINT point, bool double_click);
    void release(PointerButton button, POINT point);
    void on_activate(WPARAM wparam, bool& default_processing);
    void on_close();
    void on_capture_changed(HWND new_capture);
    void on_ok_command();
    void log_focus_change(const char16_t* label, const char16_t* other_label, const char16_t* to_us,
                          const char16_t* to_other, WPARAM other);
    void send_description(HWND asker);
    // What the input method finished composing, or empty.
    std::u16string composition_result() const;
    void paint();
    void draw(HDC dc, const RECT& area);
    void drop_back_buffer();

    Form& form_;
    Form* owner_;
    std::unique_ptr<MenuManager> menu_manager_;
    HWND hwnd_ = nullptr;
    std::deque<std::u16string> command_lines_;
    std::vector<Control*> ok_buttons_;
    std::vector<WindowHandler*> hooks_;
    std::array<bool, 3> pressed_{};
    std::array<bool, 3> double_click_{};
    POINT last_point_{-1, -1};
    bool flicker_ = false;
    bool combo_;
    std::array<bool, 4> marks_{};
    DirtyRect dirty_;
    HBITMAP back_buffer_ = nullptr;
};

}  // namespace tess::skin
