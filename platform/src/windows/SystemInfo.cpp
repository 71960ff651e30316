// System metrics and parameters: the screen comes from the device's
// settings; the work area is what the device's shell set when it drew its
// bars (SPI_SETWORKAREA), and the whole screen while no shell has: the
// platform draws no bars of its own, so it reserves no room for any. The
// shell's work area and its input panel are the device's, the same in every
// process of it.
#include "SystemInfo.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>

#include "Device.h"
#include "shell/ShellAreaTable.h"
#include "shell/SipParameters.h"

using namespace tess::platform;

namespace {

// The work area this process's shell set, for a device without shared
// memory.
struct State {
    std::mutex mutex;
    std::optional<RECT> work_area;         // set by the shell with SPI_SETWORKAREA
    std::filesystem::path work_area_root;  // ... on the device booted then
};

State& state() {
    static State* s = new State;
    return *s;
}

int scaled(int pixels) {
    return pixels * tess::device::Device::settings().dpi / 96;
}

}  // namespace

namespace tess::platform {

RECT work_area() {
    if (shell_area_shared()) {
        if (std::optional<RECT> shared = table_work_area())
            return *shared;
    } else {
        State& s = state();
        std::lock_guard lock(s.mutex);
        // The shell's own work area holds for the device it was set on.
        if (s.work_area && s.work_area_root == device::Device::root()) {
            return *s.work_area;
        }
    }
    const device::DeviceSettings& d = device::Device::settings();
    return {0, 0, d.screen_width, d.screen_height};
}

}  // namespace tess::platform

extern "C" {

int WINAPI GetSystemMetrics(int nIndex) {
    const tess::device::DeviceSettings& d = tess::device::Device::settings();
    switch (nIndex) {
        case SM_CXSCREEN:
            return d.screen_width;
        case SM_CYSCREEN:
            return d.screen_height;
        case SM_CXFULLSCREEN: {
            RECT w = work_area();
            return w.right - w.left;
        }
        case SM_CYFULLSCREEN: {
            RECT w = work_area();
            return w.bottom - w.top;
        }
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
            return scaled(13);
        case SM_CYCAPTION:
        case SM_CYMENU:
            return scaled(26);
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
        case SM_CXEDGE:
        case SM_CYEDGE:
            return scaled(2);
        case SM_CXICON:
        case SM_CYICON:
            return scaled(32);
        case SM_CXSMICON:
        case SM_CYSMICON:
            return scaled(16);
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return scaled(4);
        default:
            return 0;
    }
}

BOOL WINAPI SystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni) {
    State& s = state();
    switch (uiAction) {
        case SPI_GETWORKAREA:
            if (pvParam == nullptr)
                break;
            *static_cast<RECT*>(pvParam) = work_area();
            return TRUE;
        case SPI_SETWORKAREA: {
            {
                std::lock_guard lock(s.mutex);
                if (pvParam == nullptr) {
                    s.work_area.reset();
                } else {
                    s.work_area = *static_cast<const RECT*>(pvParam);
                    s.work_area_root = tess::device::Device::root();
                }
            }
            table_set_work_area(static_cast<const RECT*>(pvParam));
            if (fWinIni & SPIF_SENDCHANGE) {
                SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
            }
            return TRUE;
        }
        case SPI_GETPLATFORMTYPE: {
            // uiParam is the buffer's size in bytes, the terminator included.
            const char16_t* type = tess::device::Device::settings().device_class ==
                                           tess::device::DeviceClass::Smartphone
                                       ? u"SmartPhone"
                                       : u"PocketPC";
            size_t chars = std::char_traits<char16_t>::length(type) + 1;
            if (pvParam == nullptr || uiParam < chars * sizeof(WCHAR)) {
                SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return FALSE;
            }
            std::memcpy(pvParam, type, chars * sizeof(WCHAR));
            return TRUE;
        }
        case SPI_GETSIPINFO:
            return sip_get_info(static_cast<SIPINFO*>(pvParam));
        case SPI_SETSIPINFO:
            return sip_set_info(static_cast<const SIPINFO*>(pvParam));
        default:
            break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

BOOL WINAPI MessageBeep(UINT) {
    return TRUE;
}

}  // extern "C"
