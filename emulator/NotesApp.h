// The device's notes application: one window over the work area whose text
// area holds the input focus, shows what is typed with a caret and the
// selection, and takes characters, backspace, enter and the four arrows
// (shift-arrows select) as the key and character messages of the device.
#pragma once

#include <windows.h>

#include <string>

#include "emulator/DeviceLook.h"
#include "emulator/NotesText.h"

namespace tess::emulator {

class NotesApp {
  public:
    explicit NotesApp(const DeviceLook& look);
    ~NotesApp();
    NotesApp(const NotesApp&) = delete;
    NotesApp& operator=(const NotesApp&) = delete;

    HWND window() const { return window_; }
    const NotesText& text() const { return text_; }
    // Empties the note (a fresh page).
    void clear();
    // Gives the text area the rest of the work area above the input panel
    // (`panel_top` is a screen y; the bottom of the work area when hidden).
    void fit_above(int panel_top);

  private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    void paint();
    void on_char(WCHAR c);
    void on_key(UINT vk);

    DeviceLook look_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HFONT title_font_ = nullptr;
    NotesText text_;
};

}  // namespace tess::emulator
