// The device shell's two bars: the top bar with the title and, while the
// window in front asks for it (SHDoneButton), the OK button that sends that
// window IDOK; the bottom bar with the input-panel button (shows and hides
// the keyboard) and the options entry (asks the input method for its
// options), the notes' own menu bar, which a program's bar covers while
// that program is in front.
// Neither bar takes the focus from the notes. The window in front is the
// device's foreground window, of whichever process: while it asks for full
// screen (SHFullScreen) the top bar and the input-panel button are hidden;
// when it newly asks for the input panel up or down (SHSipPreference) the
// panel is shown or hidden.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "emulator/DeviceLook.h"
#include "emulator/PanelPreferences.h"
#include "platform/device/MenuViews.h"

namespace tess::emulator {

class ShellBars {
  public:
    struct Actions {
        std::function<void()> toggle_panel;
        std::function<void()> options;
        // The window in front asked for the panel up (true) or down.
        std::function<void(bool)> want_panel;
    };

    ShellBars(const DeviceLook& look, Actions actions);
    ~ShellBars();
    ShellBars(const ShellBars&) = delete;
    ShellBars& operator=(const ShellBars&) = delete;

    // Screen rectangles of the two buttons of the bottom bar.
    RECT panel_button() const;
    RECT options_button() const;
    // Screen rectangle of the top bar's OK button, and the window it is
    // shown for (the foreground window, when it is visible and asks), or
    // null.
    RECT ok_button() const;
    HWND ok_window() const;
    HWND top_bar() const { return top_; }
    // The bottom bar's entries a person can tap now, in screen
    // coordinates: none while another bar covers them.
    std::vector<device::MenuEntryView> bottom_entries() const;
    // Whether the input-panel button is shown (a full-screen window hides it).
    bool panel_button_shown() const { return !sip_button_hidden_; }
    HWND panel_window() const { return panel_; }
    // Repaints the panel button to show whether the panel is up.
    void set_panel_shown(bool shown);

  private:
    // The device's foreground window, of any process, when it is visible
    // and not one of the bars; else null.
    HWND front_window() const;
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void paint_top();
    void paint_bottom();
    void paint_panel();
    void draw_options(HDC dc, int bar_top);
    void on_tap(int x);
    void on_top_tap(int x);
    // Follows what the windows ask of the shell: the OK button, full screen
    // and the input panel.
    void shell_changed();

    DeviceLook look_;
    Actions actions_;
    HWND top_ = nullptr;
    HWND bottom_ = nullptr;
    HWND panel_ = nullptr;
    HFONT font_ = nullptr;
    bool panel_shown_ = false;
    bool sip_button_hidden_ = false;
    PanelPreferences preferences_;
};

}  // namespace tess::emulator
