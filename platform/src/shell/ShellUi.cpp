// The shell's per-window requests: kept with the window itself, so they go
// with it, and mirrored in the device's table, where the shell of another
// process (the emulator's bars for a program it started) reads them and
// hears of every change.
#include <windows.h>

#include <mutex>

#include "ShellListener.h"
#include "ShellState.h"
#include "windows/WindowManager.h"
#include "windows/WindowTable.h"

using tess::device::ShellRequests;
using tess::device::ShellState;
using tess::platform::WindowManager;

namespace {

struct Listener {
    std::mutex lock;
    std::function<void(HWND)> call;
};

Listener& listener() {
    static Listener l;
    return l;
}

// Applies `change` to the requests of the local window and tells the
// listeners here and in the other processes.
template <class Change>
BOOL change_for(HWND window, Change change) {
    {
        WindowManager& wm = WindowManager::instance();
        auto lock = wm.lock();
        auto w = wm.local(window);
        if (!w || w->destroying) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        change(w->shell);
        tess::platform::table_update(*w);
    }
    tess::platform::table_post_shell_change();
    tess::platform::tell_shell_listener(window);
    return TRUE;
}

}  // namespace

namespace tess::platform {

void tell_shell_listener(HWND window) {
    std::function<void(HWND)> call;
    {
        Listener& l = listener();
        std::lock_guard guard(l.lock);
        call = l.call;
    }
    if (call) {
        call(window);
    }
}

}  // namespace tess::platform

namespace tess::device {

ShellRequests ShellState::of(HWND window) {
    WindowManager& wm = WindowManager::instance();
    std::optional<platform::RemoteWindow> remote;
    {
        auto lock = wm.lock();
        auto w = wm.any(window);
        if (!w || w->destroying) {
            return {};
        }
        if (!w->remote) {
            return w->shell;
        }
        remote = w->remote;
    }
    if (auto table = platform::table_windows()) {
        for (const platform::TableWindow& t : *table) {
            if (t.pid == remote->pid && t.handle == remote->handle) {
                return t.shell;
            }
        }
    }
    return {};
}

void ShellState::set_listener(std::function<void(HWND)> listener_call) {
    Listener& l = listener();
    std::lock_guard guard(l.lock);
    l.call = std::move(listener_call);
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
