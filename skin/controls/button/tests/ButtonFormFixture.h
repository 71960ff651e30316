// The buttons' test form "Buttons" as a program shows it: a device (a
// Pocket PC unless told otherwise) with the application object, the
// compiled test skin and its pictures beside it, and the top-level form
// with a recording listener. Tests make the buttons they need as members
// of the form and drive them with the device's stylus and keys.
#pragma once

#include <memory>
#include <string>

#include "Screen.h"
#include "common/tests/images/ImageFixtures.h"
#include "platform/device/MessagePump.h"
#include "skin/application/Application.h"
#include "skin/format/Properties.h"
#include "skin/forms/Form.h"
#include "skin/forms/tests/fixtures/CompiledSkin.h"
#include "skin/controls/button/tests/fixtures/ButtonListener.h"

namespace tess::skin::test {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;

// The skin with its solid pictures, and "holed" (40 x 20, its left half
// masked out) beside them.
struct ButtonSkin : CompiledSkin {
    explicit ButtonSkin(const device::SettingsOverrides& overrides = {})
        : CompiledSkin(TESS_BUTTON_FORM_SKIN, u"/skins/button_form.skin",
                       {{u"red", 4, 4, kRed},
                        {u"blue", 4, 4, kBlue},
                        {u"green", 4, 4, kGreen},
                        {u"holed", 40, 20, kGreen}},
                       overrides) {
        // The mask: black is transparent, white is drawn.
        tess::test::Pixels mask = tess::test::Pixels::solid(40, 20, 0xFFFFFF);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                mask.at(x, y) = 0;
            }
        }
        tess::test::put_bytes(u"/skins/holed_1.bmp", tess::test::bmp24(mask));
        // The handle opened before the mask was there: open it again.
        const auto& s = device::Device::settings();
        properties.reset();
        properties = std::make_unique<Properties>(
            u"/skins/button_form.skin", SIZE{s.screen_width, s.screen_height}, SIZE{0, 0});
    }
};

struct ButtonForm {
    explicit ButtonForm(const device::SettingsOverrides& overrides = {}) : skin(overrides) {}

    // Lets the window paint what is pending onto the screen.
    void show() { device::MessagePump::run_until_idle(); }
    uint32_t pixel(int x, int y) const { return device::Screen::current()->pixel(x, y); }
    ButtonSkin skin;
    ButtonListener listener;
    Form form{nullptr, skin.properties.get(), u"Buttons", &listener};
};

}  // namespace tess::skin::test
