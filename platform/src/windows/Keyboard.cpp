// Key state and key injection. keybd_event stands for a key pressed on the
// device: the asynchronous key state changes at once, and WM_KEYDOWN /
// WM_KEYUP (WM_SYS... while Alt is held) join the input queue of the window
// that has the input focus, in whichever process of the device owns the
// active window; the synchronous state follows when the window's thread
// takes them.
#include <unistd.h>

#include <array>
#include <atomic>

#include "Clock.h"
#include "FocusState.h"
#include "KeyState.h"
#include "RemoteWindows.h"
#include "Activation.h"
#include "ThreadQueue.h"
#include "WindowManager.h"

using namespace tess::platform;

namespace {

// Per key: 0x80 while down, 0x01 toggled by every press (Caps Lock).
using KeyTable = std::array<std::atomic<uint8_t>, 256>;
KeyTable g_async{};
KeyTable g_sync{};

void set_key(KeyTable& table, size_t vk, bool down) {
    uint8_t state = table[vk].load();
    if (down) {
        state = static_cast<uint8_t>((state | 0x80) ^ ((state & 0x80) ? 0 : 0x01));
    } else {
        state = static_cast<uint8_t>(state & ~0x80);
    }
    table[vk] = state;
}

// The side-specific keys move their generic key too.
size_t generic_of(size_t vk) {
    switch (vk) {
        case VK_LSHIFT:
        case VK_RSHIFT:
            return VK_SHIFT;
        case VK_LCONTROL:
        case VK_RCONTROL:
            return VK_CONTROL;
        case VK_LMENU:
        case VK_RMENU:
            return VK_MENU;
        default:
            return 0;
    }
}

void press(KeyTable& table, size_t vk, bool down) {
    set_key(table, vk, down);
    if (size_t generic = generic_of(vk)) {
        set_key(table, generic, down);
    }
}

bool down_in(const KeyTable& table, size_t vk) {
    return (table[vk].load() & 0x80) != 0;
}

bool is_key_message(UINT m) {
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP;
}

}  // namespace

namespace tess::platform {

void key_message_taken(const MSG& msg) {
    if (is_key_message(msg.message) && msg.wParam < 256) {
        press(g_sync, msg.wParam, msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN);
    }
}

void inject_key_here(BYTE bVk, BYTE bScan, DWORD dwFlags) {
    bool up = (dwFlags & KEYEVENTF_KEYUP) != 0;
    bool was_down = down_in(g_async, bVk);
    press(g_async, bVk, !up);
    bool alt = down_in(g_async, VK_MENU) && bVk != VK_MENU;
    bool ctrl = down_in(g_async, VK_CONTROL);
    UINT msg = up ? WM_KEYUP : WM_KEYDOWN;
    if (alt && !ctrl) {
        msg = up ? WM_SYSKEYUP : WM_SYSKEYDOWN;
    }
    // Repeat count 1, the scan code, the extended flag, the previous state
    // and the transition state, as the device packs them.
    LPARAM lparam = 1 | (static_cast<LPARAM>(bScan) << 16) |
                    ((dwFlags & KEYEVENTF_EXTENDEDKEY) ? (LPARAM{1} << 24) : 0) |
                    ((up || was_down) ? (LPARAM{1} << 30) : 0) | (up ? (LPARAM{1} << 31) : 0);
    MSG m{};
    m.message = msg;
    m.wParam = bVk;
    m.lParam = lparam;
    m.time = tess::device::Clock::now_ms();
    std::shared_ptr<ThreadQueue> queue;
    {
        WindowManager& wm = WindowManager::instance();
        auto lock = wm.lock();
        m.hwnd = input_focus();
        if (auto w = wm.local(m.hwnd))
            queue = w->queue;
    }
    if (!queue || !queue->post_input(m)) {
        key_message_taken(m);  // nobody to tell: the state moves on at once
    }
}

bool post_character_here(WCHAR c) {
    HWND focus = input_focus();
    return focus != nullptr && PostMessageW(focus, WM_CHAR, c, 1);
}

}  // namespace tess::platform

extern "C" {

void WINAPI keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR) {
    // The active window of another process takes the key; this process's
    // key state moves too, as the device's key state is one.
    if (int pid = active_elsewhere()) {
        bool up = (dwFlags & KEYEVENTF_KEYUP) != 0;
        press(g_async, bVk, !up);
        press(g_sync, bVk, !up);
        if (remote_key(pid, bVk, bScan, dwFlags))
            return;
    }
    inject_key_here(bVk, bScan, dwFlags);
}

SHORT WINAPI GetKeyState(int nVirtKey) {
    if (nVirtKey < 0 || nVirtKey > 255)
        return 0;
    uint8_t state = g_sync[static_cast<size_t>(nVirtKey)].load();
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int vKey) {
    if (vKey < 0 || vKey > 255)
        return 0;
    return down_in(g_async, static_cast<size_t>(vKey)) ? static_cast<SHORT>(0x8000) : 0;
}

}  // extern "C"
