// The edit field's test form "Edits" as a program shows it: a Pocket PC
// with the compiled test skin and its pictures, the form with a recording
// listener, and the keys, text and stylus as the device delivers them.
#pragma once

#include <windows.h>

#include <string>

#include "Screen.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Stylus.h"
#include "skin/forms/Form.h"
#include "skin/forms/FormImpl.h"
#include "skin/forms/tests/fixtures/CompiledSkin.h"
#include "skin/forms/tests/fixtures/RecordingListener.h"

namespace tess::skin::test {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlue = 0x0000FF;

struct EditForm {
    explicit EditForm(const device::SettingsOverrides& overrides = {})
        : skin(TESS_EDIT_FORM_SKIN, u"/skins/edit_form.skin",
               {{u"white", 4, 4, kWhite}, {u"blue", 4, 4, kBlue}}, overrides) {}

    HWND window() const { return form.window(); }
    void show() { device::MessagePump::run_until_idle(); }
    uint32_t pixel(int x, int y) const { return device::Screen::current()->pixel(x, y); }

    // A key as the modal loop's pump hands it over, with the modifiers
    // held on the device's keyboard meanwhile.
    void key(UINT vk, std::initializer_list<BYTE> held = {}) {
        for (BYTE m : held)
            keybd_event(m, 0, 0, 0);
        show();
        SendMessageW(window(), FormImpl::kPumpKey, vk, 0);
        for (BYTE m : held)
            keybd_event(m, 0, KEYEVENTF_KEYUP, 0);
        show();
    }
    void type(std::u16string_view text) {
        for (char16_t c : text)
            SendMessageW(window(), FormImpl::kPumpKey, c, c);
        show();
    }
    int text_changes() const {
        int n = 0;
        for (const HookCall& c : listener.calls)
            n += c.number == 16 ? 1 : 0;
        return n;
    }

    CompiledSkin skin;
    RecordingListener listener;
    Form form{nullptr, skin.properties.get(), u"Edits", &listener};
};

}  // namespace tess::skin::test
