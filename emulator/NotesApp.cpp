// The notes window: a title line and the text area below it. The caret is
// drawn, not blinked, so that a screenshot always shows where it stands.
//
// Only what changed is drawn: the text says which lines an edit or a caret
// move touched, and the window invalidates just those lines (all of the
// text area after a scroll), and paints only the lines its update region
// meets. Widths come from one cache of character advances, so that the
// wrapping, the caret and a tap agree with the drawn text.
#include "emulator/NotesApp.h"

#include <algorithm>

namespace tess::emulator {

namespace {

// Runs the notes window by turning window messages into edits of a NotesText and drawing the
// result with GDI. `window_proc` finds the object stored with the window and `handle` picks the
// handler. The input handlers change the text or caret and then call `refresh`, which collects the
// changed lines, scrolls if the caret left the view, and invalidates; drawing waits for WM_PAINT.
// A change of width gives the text a new wrap width with `advance` as its measure. Line heights
// and margins are multiples of the look's scale.
const WCHAR kClassName[] = u"TessarineNotes";
const COLORREF kInk = RGB(0, 0, 0);
const COLORREF kPaper = RGB(255, 255, 255);
const COLORREF kSelection = RGB(49, 106, 197);
const COLORREF kTitle = RGB(0, 51, 153);

// Right and bottom edges are exclusive, so a line ending at y 37 does not meet a region starting
// at y 37.
bool meets(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// The fonts and the measuring DC come before the window, because a WM_SIZE sent during creation
// already wraps the text and so calls `advance`. The width cache has one entry for each possible
// char16_t value, so indexing it needs no bounds check.
NotesApp::NotesApp(const DeviceLook& look) : look_(look), widths_(0x10000, -1) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
    font_ = create_shell_font(13 * look_.scale, false);
    title_font_ = create_shell_font(13 * look_.scale, true);
    measure_dc_ = CreateCompatibleDC(nullptr);
    SelectObject(measure_dc_, font_);
    RECT work = look_.work_area();
    window_ = CreateWindowExW(0, kClassName, u"Notes", WS_POPUP | WS_VISIBLE, work.left, work.top,
                              work.right - work.left, work.bottom - work.top, nullptr, nullptr,
                              nullptr, this);
    SetFocus(window_);
}

NotesApp::~NotesApp() {
    // The window may already be gone, since the default handling of WM_CLOSE destroys it. It must
    // go before the class, which cannot be unregistered while a window of it exists.
    if (IsWindow(window_))
        DestroyWindow(window_);
    UnregisterClassW(kClassName, nullptr);
    // The DC goes first because `font_` is still selected into it, and a selected font must not be
    // deleted.
    DeleteDC(measure_dc_);
    DeleteObject(font_);
    DeleteObject(title_font_);
}

void NotesApp::clear() {
    text_.clear();
    first_line_ = 0;
    refresh();
}

// The clamp keeps the height from going negative and stops a hidden panel's position from
// stretching the window. With a work area from 26 to 320, a panel at 214 gives a height of 188.
// The resulting WM_SIZE brings the caret back into view.
void NotesApp::fit_above(int panel_top) {
    RECT work = look_.work_area();
    int bottom = std::clamp(panel_top, static_cast<int>(work.top), static_cast<int>(work.bottom));
    MoveWindow(window_, work.left, work.top, work.right - work.left, bottom - work.top, TRUE);
}

int NotesApp::advance(char16_t c) {
    int16_t& w = widths_[c];
    if (w < 0) {
        SIZE size{};
        WCHAR one = c;
        GetTextExtentPoint32W(measure_dc_, &one, 1, &size);
        // The lower bound keeps a measured width from looking like the -1 of an unmeasured one,
        // the upper bound keeps it within int16_t.
        w = static_cast<int16_t>(std::clamp<LONG>(size.cx, 0, 0x7FFF));
    }
    return w;
}

// Title line, a rule under it, a small gap, then the text.
int NotesApp::text_top() const {
    const int s = look_.scale;
    // This is 21 pixels at scale 1 and 42 at scale 2. `paint` places the title and its rule with
    // the same 18 and 1 units, so the two must change together.
    return 16 * s + 2 * s + s + 2 * s;
}

std::size_t NotesApp::lines_in_view() const {
    const int line_height = 16 * look_.scale;
    // A client height of 268 at scale 1 gives (268 - 21) / 16 = 15 lines. The minimum of one
    // matters to `refresh`: with zero it would scroll to the line after the caret's.
    return static_cast<std::size_t>(std::max(1, (client_.cy - text_top()) / line_height));
}

RECT NotesApp::line_rect(std::size_t line) const {
    const int line_height = 16 * look_.scale;
    const long offset = static_cast<long>(line) - static_cast<long>(first_line_);
    const int top = text_top() + static_cast<int>(offset) * line_height;
    return {0, top, client_.cx, top + line_height};
}

LRESULT CALLBACK NotesApp::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        // The handlers use `window_` while CreateWindowExW is still running, before its result is
        // assigned in the constructor.
        static_cast<NotesApp*>(create->lpCreateParams)->window_ = hwnd;
    }
    auto* self = reinterpret_cast<NotesApp*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
    // Messages that arrive before WM_CREATE find no object stored yet.
    if (self == nullptr)
        return DefWindowProcW(hwnd, msg, wp, lp);
    return self->handle(msg, wp, lp);
}

LRESULT NotesApp::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_SIZE:
            on_size(LOWORD(lp), HIWORD(lp));
            return 0;
        case WM_CHAR:
            on_char(static_cast<WCHAR>(wp));
            return 0;
        case WM_KEYDOWN:
            on_key(static_cast<UINT>(wp));
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(window_);
            on_tap(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
            return 0;
        default:
            return DefWindowProcW(window_, msg, wp, lp);
    }
}

void NotesApp::on_size(int width, int height) {
    const bool wider = width != client_.cx;
    client_ = {width, height};
    // True for a narrower window as well. A change of height alone keeps the line breaks and only
    // affects scrolling.
    if (wider) {
        // Room for the caret after the last character of a full line.
        const int s = look_.scale;
        // At scale 1 a width of 240 wraps at 240 - 8 - 1 = 231 pixels: a margin of 4 on both sides
        // and one pixel for the caret.
        text_.set_wrap(width - 2 * 4 * s - s, [this](char16_t c) { return advance(c); });
    }
    refresh();
    InvalidateRect(window_, nullptr, FALSE);
}

void NotesApp::on_char(WCHAR c) {
    if (c == 8) {
        text_.backspace();
    } else if (c == u'\r') {
        // Enter arrives as a carriage return, but the layout ends paragraphs only at "\n".
        text_.insert(u'\n');
    } else if (c >= 0x20 && c != 0x7F) {
        text_.insert(c);
    } else {
        return;  // other control characters make nothing in a note
    }
    refresh();
}

void NotesApp::on_key(UINT vk) {
    // GetKeyState sets the high bit while the key is down, which makes the result negative.
    bool select = GetKeyState(VK_SHIFT) < 0;
    switch (vk) {
        case VK_LEFT:
            text_.move(CaretMove::Left, select);
            break;
        case VK_RIGHT:
            text_.move(CaretMove::Right, select);
            break;
        case VK_UP:
            text_.move(CaretMove::Up, select);
            break;
        case VK_DOWN:
            text_.move(CaretMove::Down, select);
            break;
        default:
            return;
    }
    refresh();
}

// The caret goes to the character boundary nearest to the tap, on the line
// under it; below the last line, on the last line.
void NotesApp::on_tap(int x, int y) {
    const NotesLayout& layout = text_.layout();
    const int line_height = 16 * look_.scale;
    std::size_t line = first_line_;
    // A tap on the title counts as one on the first shown line; the test also keeps a negative
    // quotient out of the unsigned sum.
    if (y >= text_top())
        line += static_cast<std::size_t>((y - text_top()) / line_height);
    line = std::min(line, layout.line_count() - 1);
    const std::u16string& text = text_.text();
    const std::size_t last = layout.last_caret(text, line);
    std::size_t pos = layout.line_start(line);
    int left = 4 * look_.scale;
    while (pos < last) {
        const int w = advance(text[pos]);
        // The middle of a character decides. With left 4 and width 7, x up to 7 puts the caret
        // before it and x from 8 on goes past it.
        if (x < left + (w + 1) / 2)
            break;
        left += w;
        ++pos;
    }
    text_.place_caret(pos);
    refresh();
}

void NotesApp::refresh() {
    // Taken even when a scroll follows, so that lines already covered by the full redraw are not
    // reported again next time.
    std::optional<ChangedLines> changed = text_.take_changed();
    const std::size_t view = lines_in_view();
    const std::size_t caret_line = text_.caret_line();
    const std::size_t old_first = first_line_;
    if (caret_line < first_line_)
        first_line_ = caret_line;
    else if (caret_line >= first_line_ + view)
        first_line_ = caret_line + 1 - view;
    first_line_ = std::min(first_line_, text_.layout().line_count() - 1);
    if (first_line_ != old_first) {
        RECT area{0, text_top(), client_.cx, client_.cy};
        InvalidateRect(window_, &area, FALSE);
        return;
    }
    if (!changed)
        return;
    RECT area = line_rect(changed->first);
    area.bottom = changed->to_end ? client_.cy : line_rect(changed->last).bottom;
    // Changed lines may lie partly or wholly outside the view. Clamping keeps the title out of the
    // update and leaves an empty range when none of them shows.
    area.top = std::max<LONG>(area.top, text_top());
    area.bottom = std::min<LONG>(area.bottom, client_.cy);
    if (area.top < area.bottom)
        InvalidateRect(window_, &area, FALSE);
}

void NotesApp::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    const RECT& dirty = ps.rcPaint;
    const int s = look_.scale;
    const int margin = 4 * s;
    const int line_height = 16 * s;
    SetBkMode(dc, TRANSPARENT);

    // Title line with a rule under it.
    const RECT head{0, 0, client_.cx, text_top()};
    if (meets(head, dirty)) {
        fill_rect(dc, head, kPaper);
        SelectObject(dc, title_font_);
        SetTextColor(dc, kTitle);
        RECT title{margin, 0, client_.cx - margin, line_height + 2 * s};
        DrawTextW(dc, u"Notes", -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        fill_rect(dc, {0, title.bottom, client_.cx, title.bottom + s}, kTitle);
    }

    // The title may have selected the bold font; the text must be drawn in the one `advance`
    // measured.
    SelectObject(dc, font_);
    const NotesLayout& layout = text_.layout();
    // Starting no higher than the text keeps the division below from going negative. At scale 1 a
    // dirty top of 60 starts at the third shown line, (60 - 21) / 16 = 2.
    const int first_y = std::max<int>(dirty.top, text_top());
    std::size_t line = first_line_ + static_cast<std::size_t>((first_y - text_top()) / line_height);
    for (; line < layout.line_count(); ++line) {
        RECT r = line_rect(line);
        if (r.top >= dirty.bottom)
            break;
        if (meets(r, dirty))
            paint_line(dc, line, r);
    }
    // Below the last line: paper (lines that a deletion took away).
    RECT rest{0, line_rect(layout.line_count()).top, client_.cx, client_.cy};
    rest.top = std::max<LONG>(rest.top, text_top());
    if (rest.top < rest.bottom && meets(rest, dirty))
        fill_rect(dc, rest, kPaper);
    EndPaint(window_, &ps);
}

void NotesApp::paint_line(HDC dc, std::size_t line, const RECT& area) {
    fill_rect(dc, area, kPaper);
    const int s = look_.scale;
    const std::u16string& text = text_.text();
    const NotesLayout& layout = text_.layout();
    const std::size_t start = layout.line_start(line);
    const std::size_t end = layout.line_end(text, line);
    const std::size_t sel_from = std::min(text_.anchor(), text_.caret());
    const std::size_t sel_to = std::max(text_.anchor(), text_.caret());
    // The selected part of this line, drawn on its highlight.
    const std::size_t a = std::clamp(sel_from, start, end);
    const std::size_t b = std::clamp(sel_to, start, end);
    int x = 4 * s;
    // Draws one run at `x` and moves `x` past it, so the runs must be drawn from left to right.
    // The paper colour doubles as the sign that the run is selected and needs its highlight first.
    auto draw = [&](std::size_t from, std::size_t to, COLORREF colour) {
        if (from >= to)
            return;
        int width = 0;
        for (std::size_t i = from; i < to; ++i)
            width += advance(text[i]);
        if (colour == kPaper)
            fill_rect(dc, {x, area.top, x + width, area.bottom}, kSelection);
        SetTextColor(dc, colour);
        RECT r{x, area.top, area.right, area.bottom};
        DrawTextW(dc, text.data() + from, static_cast<int>(to - from), &r,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        x += width;
    };
    draw(start, a, kInk);
    draw(a, b, kPaper);
    draw(b, end, kInk);
    // Drawn last so that neither text nor highlight covers it. The caret's line starts at or
    // before the caret, so the sum of advances gives its x.
    if (text_.caret_line() == line) {
        int cx = 4 * s;
        for (std::size_t i = start; i < text_.caret(); ++i)
            cx += advance(text[i]);
        fill_rect(dc, {cx, area.top + s, cx + s, area.bottom - s}, kInk);
    }
}

}  // namespace tess::emulator
