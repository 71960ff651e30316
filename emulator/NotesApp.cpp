// The notes window: a title line and the text area below it. The caret is
// drawn, not blinked, so that a screenshot always shows where it stands.
#include "emulator/NotesApp.h"

#include <algorithm>
#include <vector>

namespace tess::emulator {

namespace {

const WCHAR kClassName[] = u"TessarineNotes";
const COLORREF kInk = RGB(0, 0, 0);
const COLORREF kPaper = RGB(255, 255, 255);
const COLORREF kSelection = RGB(49, 106, 197);
const COLORREF kTitle = RGB(0, 51, 153);

int text_width(HDC dc, const std::u16string& text, std::size_t from, std::size_t count) {
    if (count == 0)
        return 0;
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data() + from, static_cast<int>(count), &size);
    return size.cx;
}

}  // namespace

NotesApp::NotesApp(const DeviceLook& look) : look_(look) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
    font_ = create_shell_font(13 * look_.scale, false);
    title_font_ = create_shell_font(13 * look_.scale, true);
    RECT work = look_.work_area();
    window_ = CreateWindowExW(0, kClassName, u"Notes", WS_POPUP | WS_VISIBLE, work.left, work.top,
                              work.right - work.left, work.bottom - work.top, nullptr, nullptr,
                              nullptr, this);
    SetFocus(window_);
}

NotesApp::~NotesApp() {
    if (IsWindow(window_))
        DestroyWindow(window_);
    UnregisterClassW(kClassName, nullptr);
    DeleteObject(font_);
    DeleteObject(title_font_);
}

void NotesApp::clear() {
    text_.clear();
    InvalidateRect(window_, nullptr, FALSE);
}

void NotesApp::fit_above(int panel_top) {
    RECT work = look_.work_area();
    int bottom = std::clamp(panel_top, static_cast<int>(work.top), static_cast<int>(work.bottom));
    MoveWindow(window_, work.left, work.top, work.right - work.left, bottom - work.top, TRUE);
}

LRESULT CALLBACK NotesApp::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<NotesApp*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(hwnd, msg, wp, lp);
    return self->handle(msg, wp, lp);
}

LRESULT NotesApp::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_CHAR:
            on_char(static_cast<WCHAR>(wp));
            return 0;
        case WM_KEYDOWN:
            on_key(static_cast<UINT>(wp));
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(window_);
            return 0;
        default:
            return DefWindowProcW(window_, msg, wp, lp);
    }
}

void NotesApp::on_char(WCHAR c) {
    if (c == 8) {
        text_.backspace();
    } else if (c == u'\r') {
        text_.insert(u'\n');
    } else if (c >= 0x20 && c != 0x7F) {
        text_.insert(c);
    } else {
        return;  // other control characters make nothing in a note
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void NotesApp::on_key(UINT vk) {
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
    InvalidateRect(window_, nullptr, FALSE);
}

void NotesApp::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    RECT client;
    GetClientRect(window_, &client);
    HBRUSH paper = CreateSolidBrush(kPaper);
    FillRect(dc, &client, paper);
    DeleteObject(paper);

    const int s = look_.scale;
    const int margin = 4 * s;
    const int line_height = 16 * s;
    SetBkMode(dc, TRANSPARENT);

    // Title line with a rule under it.
    HGDIOBJ old_font = SelectObject(dc, title_font_);
    SetTextColor(dc, kTitle);
    RECT title{margin, 0, client.right - margin, line_height + 2 * s};
    DrawTextW(dc, u"Notes", -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RECT rule{0, title.bottom, client.right, title.bottom + s};
    HBRUSH rule_brush = CreateSolidBrush(kTitle);
    FillRect(dc, &rule, rule_brush);
    DeleteObject(rule_brush);

    SelectObject(dc, font_);
    const std::u16string& text = text_.text();
    const std::size_t sel_from = std::min(text_.anchor(), text_.caret());
    const std::size_t sel_to = std::max(text_.anchor(), text_.caret());
    const int top = rule.bottom + 2 * s;
    std::size_t start = 0;
    int y = top;
    while (true) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        // The selected part of this line, drawn on its highlight.
        std::size_t a = std::clamp(sel_from, start, end);
        std::size_t b = std::clamp(sel_to, start, end);
        if (a < b) {
            RECT sel{margin + text_width(dc, text, start, a - start), y,
                     margin + text_width(dc, text, start, b - start), y + line_height};
            HBRUSH brush = CreateSolidBrush(kSelection);
            FillRect(dc, &sel, brush);
            DeleteObject(brush);
        }
        int x = margin;
        auto draw = [&](std::size_t from, std::size_t to, COLORREF colour) {
            if (from >= to)
                return;
            SetTextColor(dc, colour);
            RECT r{x, y, client.right, y + line_height};
            DrawTextW(dc, text.data() + from, static_cast<int>(to - from), &r,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            x += text_width(dc, text, from, to - from);
        };
        draw(start, a, kInk);
        draw(a, b, kPaper);
        draw(b, end, kInk);
        if (text_.caret() >= start && text_.caret() <= end) {
            int cx = margin + text_width(dc, text, start, text_.caret() - start);
            RECT caret{cx, y + s, cx + s, y + line_height - s};
            HBRUSH ink = CreateSolidBrush(kInk);
            FillRect(dc, &caret, ink);
            DeleteObject(ink);
        }
        if (end == text.size())
            break;
        start = end + 1;
        y += line_height;
    }
    SelectObject(dc, old_font);
    EndPaint(window_, &ps);
}

}  // namespace tess::emulator
