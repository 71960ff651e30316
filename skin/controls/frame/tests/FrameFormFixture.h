// The labels' test skin with the solid pictures it names, and one of its
// forms shown with a listener that ends every event.
#pragma once

#include <string>

#include "Screen.h"
#include "platform/device/MessagePump.h"
#include "skin/forms/Form.h"
#include "skin/forms/tests/fixtures/CompiledSkin.h"

namespace tess::skin::test {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

struct SilentListener : EventHooks {
    SilentListener() : EventHooks(nullptr) {}
};

struct FrameForm {
    explicit FrameForm(const std::u16string& name = u"Labels")
        : form(nullptr, skin.properties.get(), name, &listener) {}

    void show() { device::MessagePump::run_until_idle(); }
    uint32_t pixel(int x, int y) const { return device::Screen::current()->pixel(x, y); }
    // Pixels of `colour` in the rectangle.
    int count(uint32_t colour, RECT r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                n += pixel(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }

    CompiledSkin skin{TESS_FRAME_FORM_SKIN,
                      u"/skins/frame_form.skin",
                      {{u"white", 4, 4, kWhite}, {u"navy", 4, 4, kNavy}, {u"wide", 100, 50, kRed}}};
    SilentListener listener;
    Form form;
};

}  // namespace tess::skin::test
