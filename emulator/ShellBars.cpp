// The bars are two topmost pop-ups that never activate, so a tap on them
// leaves the focus where it was, as the device's own bars do. The
// input-panel button is a third one over the middle of the bottom bar, of
// the class a program's menu bar raises back above itself, so the soft
// keys of a program never cover it.
#include "emulator/ShellBars.h"

#include "platform/device/ShellState.h"
#include "platform/device/SipButton.h"

namespace tess::emulator {

namespace {

const WCHAR kClassName[] = u"TessarineShellBar";
const COLORREF kBar = RGB(16, 40, 96);
const COLORREF kBarText = RGB(255, 255, 255);
const COLORREF kButtonOn = RGB(70, 110, 190);
// Posted to the top bar when a window of another process changed its requests.
const UINT kShellChanged = WM_APP + 1;
// Posted to the top bar when the window in front asked for the input panel
// up (wParam 1) or down: done once the asking window's own work is over.
const UINT kPanelWanted = WM_APP + 2;
const WCHAR kOptionsText[] = u"Options";

}  // namespace

ShellBars::ShellBars(const DeviceLook& look, Actions actions)
    : look_(look), actions_(std::move(actions)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
    wc.lpszClassName = device::kSipButtonClass;
    RegisterClassW(&wc);
    font_ = create_shell_font(12 * look_.scale, true);
    const DWORD ex = WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    top_ = CreateWindowExW(ex, kClassName, u"top", WS_POPUP | WS_VISIBLE, 0, 0, look_.screen_width,
                           look_.bar_height, nullptr, nullptr, nullptr, this);
    bottom_ = CreateWindowExW(ex, kClassName, u"bottom", WS_POPUP | WS_VISIBLE, 0,
                              look_.screen_height - look_.bar_height, look_.screen_width,
                              look_.bar_height, nullptr, nullptr, nullptr, this);
    const RECT panel = panel_button();
    panel_ = CreateWindowExW(ex, device::kSipButtonClass, u"panel", WS_POPUP | WS_VISIBLE,
                             panel.left, panel.top, panel.right - panel.left,
                             panel.bottom - panel.top, nullptr, nullptr, nullptr, this);
    // A change in another process is heard on a thread of the platform: the
    // bars follow it on their own thread.
    device::ShellState::set_listener([this, top = top_](HWND window) {
        if (window == nullptr) {
            PostMessageW(top, kShellChanged, 0, 0);
        } else {
            shell_changed();
        }
    });
}

ShellBars::~ShellBars() {
    device::ShellState::set_listener(nullptr);
    for (HWND w : {top_, bottom_, panel_}) {
        if (IsWindow(w))
            DestroyWindow(w);
    }
    UnregisterClassW(kClassName, nullptr);
    UnregisterClassW(device::kSipButtonClass, nullptr);
    DeleteObject(font_);
}

RECT ShellBars::panel_button() const {
    RECT span = device::sip_button_span(look_.screen_width, look_.scale);
    return {span.left, look_.screen_height - look_.bar_height, span.right, look_.screen_height};
}

RECT ShellBars::options_button() const {
    int w = 60 * look_.scale;
    return {look_.screen_width - w, look_.screen_height - look_.bar_height, look_.screen_width,
            look_.screen_height};
}

RECT ShellBars::ok_button() const {
    int w = 36 * look_.scale;
    return {look_.screen_width - w, 0, look_.screen_width, look_.bar_height};
}

HWND ShellBars::front_window() const {
    // The device's foreground window, of whichever process; one that is
    // hidden shows nothing and asks nothing.
    HWND front = GetForegroundWindow();
    if (front == nullptr || front == top_ || front == bottom_ || front == panel_ ||
        !IsWindowVisible(front)) {
        return nullptr;
    }
    return front;
}

HWND ShellBars::ok_window() const {
    // Only the window in front has its OK button on the title bar: one
    // behind it, of this program or another, is not closed from there.
    HWND front = front_window();
    return front != nullptr && device::ShellState::of(front).done_button ? front : nullptr;
}

std::vector<device::MenuEntryView> ShellBars::bottom_entries() const {
    RECT options = options_button();
    POINT centre{(options.left + options.right) / 2, (options.top + options.bottom) / 2};
    if (!IsWindowVisible(bottom_) || WindowFromPoint(centre) != bottom_) {
        return {};
    }
    return {
        device::MenuEntryView{kOptionsText, options, actions_.options != nullptr, false, false}};
}

void ShellBars::shell_changed() {
    // The window in front decides what is hidden: not one that merely lies
    // above it unasked, and a topmost one in front as much as any other.
    HWND front = front_window();
    device::ShellRequests asked =
        front != nullptr ? device::ShellState::of(front) : device::ShellRequests{};
    ShowWindow(top_, asked.taskbar_hidden ? SW_HIDE : SW_SHOWNA);
    sip_button_hidden_ = asked.sip_button_hidden;
    ShowWindow(panel_, sip_button_hidden_ ? SW_HIDE : SW_SHOWNA);
    InvalidateRect(top_, nullptr, FALSE);
    InvalidateRect(bottom_, nullptr, FALSE);
    if (auto want = preferences_.follow(front, asked.sip_preference))
        PostMessageW(top_, kPanelWanted, *want ? 1 : 0, 0);
}

void ShellBars::set_panel_shown(bool shown) {
    panel_shown_ = shown;
    InvalidateRect(panel_, nullptr, FALSE);
}

LRESULT CALLBACK ShellBars::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ShellBars*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_PAINT) {
        if (hwnd == self->top_)
            self->paint_top();
        else if (hwnd == self->panel_)
            self->paint_panel();
        else
            self->paint_bottom();
        return 0;
    }
    if (msg == kShellChanged) {
        self->shell_changed();
        return 0;
    }
    if (msg == kPanelWanted) {
        if (self->actions_.want_panel)
            self->actions_.want_panel(wp != 0);
        return 0;
    }
    if (msg == device::kRaiseSipButton && hwnd == self->panel_) {
        SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    if (msg == WM_LBUTTONUP && hwnd == self->panel_) {
        if (self->actions_.toggle_panel)
            self->actions_.toggle_panel();
        return 0;
    }
    if (msg == WM_LBUTTONUP && hwnd == self->bottom_) {
        self->on_tap(GET_X_LPARAM(lp));
        return 0;
    }
    if (msg == WM_LBUTTONUP && hwnd == self->top_) {
        self->on_top_tap(GET_X_LPARAM(lp));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void ShellBars::on_tap(int x) {
    RECT options = options_button();
    if (x >= options.left && x < options.right && actions_.options) {
        actions_.options();
    }
}

void ShellBars::on_top_tap(int x) {
    RECT ok = ok_button();
    HWND window = ok_window();
    if (window != nullptr && x >= ok.left && x < ok.right) {
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
}

void ShellBars::paint_top() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(top_, &ps);
    RECT r{0, 0, look_.screen_width, look_.bar_height};
    fill_rect(dc, r, kBar);
    HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBarText);
    RECT text{6 * look_.scale, 0, r.right - 6 * look_.scale, r.bottom};
    DrawTextW(dc, u"Tessarine", -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (ok_window() != nullptr) {
        RECT ok = ok_button();
        RECT circle{ok.left + 4 * look_.scale, ok.top + 3 * look_.scale, ok.right - 4 * look_.scale,
                    ok.bottom - 3 * look_.scale};
        fill_rect(dc, circle, kButtonOn);
        DrawTextW(dc, u"ok", -1, &ok, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    EndPaint(top_, &ps);
}

void ShellBars::paint_bottom() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(bottom_, &ps);
    fill_rect(dc, {0, 0, look_.screen_width, look_.bar_height}, kBar);
    draw_options(dc, look_.screen_height - look_.bar_height);
    EndPaint(bottom_, &ps);
}

// The input-panel button: a small keyboard, lit while the panel is up.
void ShellBars::paint_panel() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(panel_, &ps);
    const int s = look_.scale;
    RECT button{};
    GetClientRect(panel_, &button);
    fill_rect(dc, button, panel_shown_ ? kButtonOn : kBar);
    int kw = 22 * s, kh = 12 * s;
    int kx = (button.left + button.right - kw) / 2, ky = (look_.bar_height - kh) / 2;
    fill_rect(dc, {kx, ky, kx + kw, ky + kh}, kBarText);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col) {
            int x = kx + s + col * 4 * s + s;
            int y = ky + 2 * s + row * 4 * s;
            fill_rect(dc, {x, y, x + 2 * s, y + 2 * s}, kBar);
        }
    }
    fill_rect(dc, {kx + 5 * s, ky + 9 * s, kx + kw - 5 * s, ky + 10 * s + s / 2 + 1}, kBar);
    EndPaint(panel_, &ps);
}

void ShellBars::draw_options(HDC dc, int bar_top) {
    HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBarText);
    RECT options = options_button();
    options.top -= bar_top;
    options.bottom -= bar_top;
    DrawTextW(dc, kOptionsText, -1, &options, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

}  // namespace tess::emulator
