// The plain edit window. Its text is the window text (so GetWindowTextW and
// WM_SETTEXT work as for any window); what only an edit window has (the
// selection and the input mode) is kept here per window and dropped with
// the window. Read only is the ES_READONLY style, as the device keeps it.
#include "EditWindow.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace tess::platform {

namespace {

// Offsets count UTF-16 units. The anchor is the fixed end of the selection and the caret the
// moving one, so either may be the larger; equal values mean no selection.
struct EditState {
    int anchor = 0;
    int caret = 0;
    int input_mode = EIM_SPELL;
};

struct EditStates {
    std::mutex mutex;
    std::map<HWND, EditState> by_window;
};

// Allocated once and not deleted, so windows that go away during process exit still find the map
// and its mutex alive.
EditStates& states() {
    static EditStates* s = new EditStates;
    return *s;
}

// Hands out a copy, made with default values when the window has no entry yet. A change counts
// only once store() writes it back.
EditState state_of(HWND window) {
    std::lock_guard lock(states().mutex);
    return states().by_window[window];
}

void store(HWND window, const EditState& state) {
    std::lock_guard lock(states().mutex);
    states().by_window[window] = state;
}

std::u16string text_of(HWND window) {
    int length = GetWindowTextLengthW(window);
    // One unit more than the length, since GetWindowTextW also writes a terminator; the resize
    // below trims to what was really copied.
    std::u16string text(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
    int got = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

// Sent, not posted: the parent's handler runs before this returns and may read the edit window, so
// text and selection must be up to date before the call.
void notify_change(HWND window) {
    HWND parent = GetParent(window);
    if (parent != nullptr) {
        WPARAM id = static_cast<WORD>(GetWindowLongW(window, GWL_ID));
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE),
                     reinterpret_cast<LPARAM>(window));
    }
}

bool read_only(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & ES_READONLY) != 0;
}

// Replaces the selection by `inserted`; the caret ends after it.
void replace_selection(HWND window, EditState state, std::u16string_view inserted) {
    std::u16string text = text_of(window);
    int low = std::min(state.anchor, state.caret);
    int high = std::max(state.anchor, state.caret);
    // The stored offsets may lie beyond a text that has since become shorter, and substr throws on
    // a start past the end. Clamping low first gives high a valid lower bound.
    low = std::clamp(low, 0, static_cast<int>(text.size()));
    high = std::clamp(high, low, static_cast<int>(text.size()));
    std::u16string changed = text.substr(0, low);
    changed += inserted;
    changed += text.substr(high);
    // With "hello", anchor 4, caret 1 and "X" inserted, low is 1 and high 4: the text becomes
    // "hXo" and the caret 2.
    state.anchor = state.caret = low + static_cast<int>(inserted.size());
    // Stored before the parent is notified, so an EM_GETSEL from its EN_CHANGE handler sees the
    // new caret.
    store(window, state);
    if (changed != text) {
        // Goes straight to the default procedure: this window's own WM_SETTEXT case would put the
        // caret back to 0 and notify a second time.
        DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(changed.c_str()));
        InvalidateRect(window, nullptr, TRUE);
        notify_change(window);
    }
}

void on_char(HWND window, char16_t ch) {
    if (read_only(window)) {
        return;
    }
    EditState state = state_of(window);
    if (ch == VK_BACK) {
        if (state.anchor == state.caret) {
            if (state.caret == 0) {
                return;
            }
            // Backspace without a selection selects the unit before the caret: caret 3 gives the
            // range 2 to 3, and the caret ends at 2.
            state.anchor = state.caret - 1;
        }
        replace_selection(window, state, u"");
    } else if (ch >= 32) {
        // Control characters below 32 other than backspace, such as Enter and Tab, are dropped.
        replace_selection(window, state, std::u16string_view(&ch, 1));
    }
}

// Movement keys leave the switch to collapse the selection and repaint; Delete and unhandled keys
// return from inside it.
void on_key(HWND window, WPARAM key) {
    EditState state = state_of(window);
    int length = GetWindowTextLengthW(window);
    switch (key) {
        case VK_LEFT:
            state.caret = std::max(0, state.caret - 1);
            break;
        case VK_RIGHT:
            state.caret = std::min(length, state.caret + 1);
            break;
        case VK_HOME:
            state.caret = 0;
            break;
        case VK_END:
            state.caret = length;
            break;
        case VK_DELETE:
            if (read_only(window)) {
                return;
            }
            if (state.anchor == state.caret) {
                if (state.caret >= length) {
                    return;
                }
                // Selects the unit after the caret: in "abcd" with caret 2 this removes "c" and
                // leaves the caret at 2.
                state.anchor = state.caret + 1;
            }
            replace_selection(window, state, u"");
            return;
        default:
            return;
    }
    state.anchor = state.caret;
    store(window, state);
    InvalidateRect(window, nullptr, TRUE);
}

// EM_SETSEL: a start of -1 keeps the caret and drops the selection, an end
// of -1 (or beyond the text) is the end of the text.
void set_selection(HWND window, int start, int end) {
    EditState state = state_of(window);
    int length = GetWindowTextLengthW(window);
    if (start == -1) {
        state.anchor = state.caret;
    } else {
        // A start beyond the end is kept in that order: 4 and 1 on five characters put the caret
        // at 1, while EM_GETSEL still reports 1 and 4.
        state.anchor = std::clamp(start, 0, length);
        state.caret = end < 0 ? length : std::min(end, length);
    }
    store(window, state);
    InvalidateRect(window, nullptr, TRUE);
}

void paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    if ((GetWindowLongW(window, GWL_STYLE) & WS_BORDER) != 0) {
        // Right and bottom are exclusive in FillRect, so each edge is one pixel thick, drawn
        // inside the client area.
        RECT edges[4] = {{client.left, client.top, client.right, client.top + 1},
                         {client.left, client.bottom - 1, client.right, client.bottom},
                         {client.left, client.top, client.left + 1, client.bottom},
                         {client.right - 1, client.top, client.right, client.bottom}};
        for (const RECT& edge : edges) {
            FillRect(dc, &edge, black);
        }
    }
    std::u16string text = text_of(window);
    EditState state = state_of(window);
    RECT box{client.left + 3, client.top + 1, client.right - 3, client.bottom - 1};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The caret is painted as part of the window, which is why both focus messages invalidate it.
    if (GetFocus() == window) {
        SIZE before{};
        // Keeps the measured count within the text just read; the width of the units before the
        // caret gives the bar's offset.
        int caret = std::clamp(state.caret, 0, static_cast<int>(text.size()));
        GetTextExtentPoint32W(dc, text.c_str(), caret, &before);
        RECT bar{box.left + before.cx, box.top + 1, box.left + before.cx + 1, box.bottom - 1};
        FillRect(dc, &bar, black);
    }
    EndPaint(window, &ps);
}

}  // namespace

LRESULT CALLBACK edit_window_proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_CREATE:
            // Starts from defaults even if an entry for the same handle value is already there.
            store(hWnd, EditState{});
            return 0;
        case WM_DESTROY: {
            std::lock_guard lock(states().mutex);
            states().by_window.erase(hWnd);
            return 0;
        }
        case WM_SETTEXT: {
            LRESULT done = DefWindowProcW(hWnd, uMsg, wParam, lParam);
            EditState state = state_of(hWnd);
            // The old offsets mean nothing in the new text. They are reset after it is set and
            // before the parent hears of it.
            state.anchor = state.caret = 0;
            store(hWnd, state);
            InvalidateRect(hWnd, nullptr, TRUE);
            notify_change(hWnd);
            return done;
        }
        case WM_CHAR:
            on_char(hWnd, static_cast<char16_t>(wParam));
            return 0;
        case WM_KEYDOWN:
            on_key(hWnd, wParam);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(hWnd, nullptr, TRUE);
            return 0;
        case WM_PAINT:
            paint(hWnd);
            return 0;
        case EM_GETSEL: {
            EditState state = state_of(hWnd);
            DWORD low = static_cast<DWORD>(std::min(state.anchor, state.caret));
            DWORD high = static_cast<DWORD>(std::max(state.anchor, state.caret));
            // Either pointer may be null; the return value carries both ends too, so 2 to 5 gives
            // 0x00050002.
            if (wParam != 0)
                *reinterpret_cast<DWORD*>(wParam) = low;
            if (lParam != 0)
                *reinterpret_cast<DWORD*>(lParam) = high;
            return MAKELONG(low, high);
        }
        case EM_SETSEL:
            set_selection(hWnd, static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case EM_SETREADONLY: {
            LONG style = GetWindowLongW(hWnd, GWL_STYLE);
            // Changes only the one style bit that read_only() tests. It stops typing and Delete,
            // while WM_SETTEXT still replaces the text.
            SetWindowLongW(hWnd, GWL_STYLE,
                           wParam != 0 ? style | ES_READONLY : style & ~ES_READONLY);
            InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        }
        case EM_SETINPUTMODE: {
            EditState state = state_of(hWnd);
            state.input_mode = static_cast<int>(lParam);
            store(hWnd, state);
            return TRUE;
        }
        case EM_GETINPUTMODE:
            return state_of(hWnd).input_mode;
        default:
            return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

}  // namespace tess::platform
