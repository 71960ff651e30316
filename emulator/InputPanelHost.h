// The input panel host: finds the input method's library through the
// registry (InprocServer32 under its class identifier), loads it, creates
// the input method through the class factory, hands it the panel window
// and a callback, places the panel where the input method asks, shows and
// hides it, tells the device where the panel is, and at the end
// deselects and releases it and unloads the library when it allows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "emulator/DeviceLook.h"
#include "emulator/HostCallback.h"
#include "platform/device/InputPanel.h"
#include "input_method/IKeyboardDescription.h"

namespace tess::emulator {

// {42429695-AE04-11D0-A4F8-00AA00A749B9}
inline constexpr CLSID kKeyboardClassId = {
    0x42429695, 0xAE04, 0x11D0, {0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9}};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" as the registry names classes.
std::u16string class_id_text(const CLSID& id);
// The registry's InprocServer32 value for the class; empty when missing.
std::u16string registered_server(const CLSID& id);

class InputPanelHost {
  public:
    // Told whenever the panel moves, shows or hides.
    using PanelListener = std::function<void(const RECT& panel, bool shown)>;

    InputPanelHost(const DeviceLook& look, PanelListener listener);
    ~InputPanelHost();
    InputPanelHost(const InputPanelHost&) = delete;
    InputPanelHost& operator=(const InputPanelHost&) = delete;

    // Loads and selects the input method of `id`; false with `error()` set
    // when any step fails (the steps already done are undone).
    bool load(const CLSID& id = kKeyboardClassId);
    // Deselects, releases and unloads; harmless when nothing is loaded.
    void unload();
    bool loaded() const { return method_ != nullptr; }
    const std::string& error() const { return error_; }
    // True when the library let itself be unloaded at the last unload.
    bool library_freed() const { return library_freed_; }

    void show();
    void hide();
    bool shown() const { return shown_; }
    HRESULT options();

    // The input method's description of its keys, when it gives one; null
    // otherwise and while nothing is loaded.
    IKeyboardDescription* description() const { return description_; }

    HWND panel_window() const { return panel_; }
    RECT panel_rect() const { return rect_; }

  private:
    bool fail(std::string message);
    HRESULT set_im_info(const IMINFO& info);
    void place(const RECT& rect);
    void send_sip_info();
    device::InputPanelState state() const;
    void notify();
    static LRESULT CALLBACK panel_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    DeviceLook look_;
    PanelListener listener_;
    HostCallback callback_;
    HWND panel_ = nullptr;
    RECT rect_{};
    bool shown_ = false;
    bool selected_ = false;
    int sip_info_depth_ = 0;
    bool sip_info_again_ = false;
    HMODULE library_ = nullptr;
    IInputMethod* method_ = nullptr;
    IKeyboardDescription* description_ = nullptr;
    std::string error_;
    bool library_freed_ = false;
};

}  // namespace tess::emulator
