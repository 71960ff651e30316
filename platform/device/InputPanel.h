// The device's input panel as every process sees it. Its host (the shell's
// input panel host in the emulator, or a test standing in for it) tells
// where the panel is and whether it shows; the device's shared table keeps
// it, so SHSipInfo and SystemParametersInfoW (SPI_GETSIPINFO) answer alike
// in every process, and every top-level window of the device hears of a
// change (WM_SETTINGCHANGE with SPI_SETSIPINFO). What a host told holds
// while the host lives: a host that died leaves no panel behind.
#pragma once

#include <windows.h>

#include <optional>

namespace tess::device {

struct InputPanelState {
    bool shown = false;
    RECT panel{};  // screen coordinates
};

// Sent to the host's panel window, from any process of the device, by
// SPI_SETSIPINFO: wParam 1 asks it to show the panel, 0 to hide it.
inline constexpr UINT kInputPanelRequest = WM_APP + 0x101;

class InputPanel {
  public:
    // The host of `panel_window` tells the panel's state; when it differs
    // from what the device knew, every top-level window is told.
    static void publish(HWND panel_window, const InputPanelState& state);
    // The host of `panel_window` goes away; a panel of another host stays.
    static void withdraw(HWND panel_window);
    // What the device's live host last told; nothing without a host.
    static std::optional<InputPanelState> current();
    // What SPI_GETSIPINFO answers for `state`: the visible desktop is the
    // work area, cut at the panel's top while it shows.
    static SIPINFO info_for(const InputPanelState& state);
};

}  // namespace tess::device
