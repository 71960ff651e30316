// The device's notes application: one window over the work area whose text
// area holds the input focus, shows what is typed with a caret and the
// selection, and takes characters, backspace, enter and the four arrows
// (shift-arrows select) as the key and character messages of the device.
// Long lines wrap at the window's width, the text scrolls to keep the
// caret in view, and a tap in the text puts the caret there.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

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
    // The first line shown at the top of the text area.
    std::size_t first_line() const { return first_line_; }
    // Where line `line` (counted from the text's first) is drawn in the
    // window, whether or not it is in view.
    RECT line_rect(std::size_t line) const;

  private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    void paint();
    void paint_line(HDC dc, std::size_t line, const RECT& area);
    void on_char(WCHAR c);
    void on_key(UINT vk);
    void on_tap(int x, int y);
    void on_size(int width, int height);
    // After every change: scrolls the caret into view and asks for the
    // changed lines (or the whole text area after a scroll) to be drawn.
    void refresh();
    int advance(char16_t c);
    int text_top() const;
    // Lines that fit wholly in the text area (at least one).
    std::size_t lines_in_view() const;

    DeviceLook look_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HFONT title_font_ = nullptr;
    // Measures characters without a paint in progress.
    HDC measure_dc_ = nullptr;
    // Character widths as measured, -1 while not yet asked.
    std::vector<int16_t> widths_;
    NotesText text_;
    SIZE client_{0, 0};
    std::size_t first_line_ = 0;
};

}  // namespace tess::emulator
