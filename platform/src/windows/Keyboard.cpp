// Key state and key injection. keybd_event stands for a key pressed on the
// device: the key state changes, and WM_KEYDOWN / WM_KEYUP (WM_SYS... while
// Alt is held) are posted to the window that has the input focus.
#include <array>
#include <atomic>

#include "FocusState.h"

using namespace tess::platform;

namespace {

// Per key: 0x80 while down, 0x01 toggled by every press (Caps Lock).
std::array<std::atomic<uint8_t>, 256> g_keys{};

void set_key(BYTE vk, bool down) {
    uint8_t state = g_keys[vk].load();
    if (down) {
        state = static_cast<uint8_t>((state | 0x80) ^ ((state & 0x80) ? 0 : 0x01));
    } else {
        state = static_cast<uint8_t>(state & ~0x80);
    }
    g_keys[vk] = state;
}

// The side-specific keys move their generic key too.
BYTE generic_of(BYTE vk) {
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

}  // namespace

extern "C" {

void WINAPI keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR) {
    bool up = (dwFlags & KEYEVENTF_KEYUP) != 0;
    bool was_down = (g_keys[bVk].load() & 0x80) != 0;
    set_key(bVk, !up);
    if (BYTE generic = generic_of(bVk)) {
        set_key(generic, !up);
    }
    bool alt = (g_keys[VK_MENU].load() & 0x80) != 0 && bVk != VK_MENU;
    bool ctrl = (g_keys[VK_CONTROL].load() & 0x80) != 0;
    UINT msg = up ? WM_KEYUP : WM_KEYDOWN;
    if (alt && !ctrl) {
        msg = up ? WM_SYSKEYUP : WM_SYSKEYDOWN;
    }
    // Repeat count 1, the scan code, the extended flag, the previous state
    // and the transition state, as the device packs them.
    LPARAM lparam = 1 | (static_cast<LPARAM>(bScan) << 16) |
                    ((dwFlags & KEYEVENTF_EXTENDEDKEY) ? (LPARAM{1} << 24) : 0) |
                    ((up || was_down) ? (LPARAM{1} << 30) : 0) | (up ? (LPARAM{1} << 31) : 0);
    HWND target = input_focus();
    if (target != nullptr) {
        PostMessageW(target, msg, bVk, lparam);
    }
}

SHORT WINAPI GetKeyState(int nVirtKey) {
    if (nVirtKey < 0 || nVirtKey > 255)
        return 0;
    uint8_t state = g_keys[static_cast<size_t>(nVirtKey)].load();
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int vKey) {
    if (vKey < 0 || vKey > 255)
        return 0;
    return (g_keys[static_cast<size_t>(vKey)].load() & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

}  // extern "C"
