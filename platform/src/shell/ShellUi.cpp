// The shell's per-window requests: kept in one table, forgotten when the
// window is gone (a handle is never reused while its window lives, and a
// stale one no longer passes IsWindow).
#include <windows.h>

#include <map>
#include <mutex>

#include "ShellState.h"

using tess::device::ShellRequests;
using tess::device::ShellState;

namespace {

struct Table {
    std::mutex lock;
    std::map<HWND, ShellRequests> requests;
    std::function<void(HWND)> listener;
};

Table& table() {
    static Table t;
    return t;
}

// Applies `change` to the window's requests and tells the listener.
template <class Change>
BOOL change_for(HWND window, Change change) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    std::function<void(HWND)> listener;
    {
        Table& t = table();
        std::lock_guard guard(t.lock);
        for (auto it = t.requests.begin(); it != t.requests.end();) {
            it = IsWindow(it->first) ? std::next(it) : t.requests.erase(it);
        }
        change(t.requests[window]);
        listener = t.listener;
    }
    if (listener) {
        listener(window);
    }
    return TRUE;
}

}  // namespace

namespace tess::device {

ShellRequests ShellState::of(HWND window) {
    Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t.requests.find(window);
    return it != t.requests.end() && IsWindow(window) ? it->second : ShellRequests{};
}

void ShellState::set_listener(std::function<void(HWND)> listener) {
    Table& t = table();
    std::lock_guard guard(t.lock);
    t.listener = std::move(listener);
}

}  // namespace tess::device

extern "C" {

BOOL SHDoneButton(HWND hwndRequester, DWORD dwState) {
    if (dwState != SHDB_SHOW && dwState != SHDB_HIDE && dwState != SHDB_SHOWCANCEL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return change_for(hwndRequester,
                      [&](ShellRequests& r) { r.done_button = dwState != SHDB_HIDE; });
}

BOOL SHSipPreference(HWND hwnd, SIPSTATE st) {
    if (st < SIP_UP || st > SIP_INPUTDIALOG) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return change_for(hwnd, [&](ShellRequests& r) { r.sip_preference = st; });
}

BOOL SHFullScreen(HWND hwndRequester, DWORD dwState) {
    return change_for(hwndRequester, [&](ShellRequests& r) {
        // A show flag wins over its hide flag given in the same call.
        auto apply = [&](bool& hidden, DWORD show, DWORD hide) {
            if (dwState & hide) {
                hidden = true;
            }
            if (dwState & show) {
                hidden = false;
            }
        };
        apply(r.taskbar_hidden, SHFS_SHOWTASKBAR, SHFS_HIDETASKBAR);
        apply(r.sip_button_hidden, SHFS_SHOWSIPBUTTON, SHFS_HIDESIPBUTTON);
        apply(r.start_icon_hidden, SHFS_SHOWSTARTICON, SHFS_HIDESTARTICON);
    });
}

}  // extern "C"
