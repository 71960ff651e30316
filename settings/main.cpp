// panelconf, the keyboard's settings program: one skinned form on which the
// user picks the interface language and ticks the active layouts. Every
// change is written to the shared files at once, so leaving needs no
// saving step. Its command line serves only the single-instance check.
#include <windows.h>

#include <memory>
#include <string>

#include "common/paths/AppPaths.h"
#include "platform/device/Device.h"
#include "platform/device/Utf.h"
#include "settings/SettingsForm.h"
#include "settings/SettingsSkins.h"
#include "skin/application/Application.h"

namespace {

// The main form: replaced only by another, destroyed when the process ends.
std::unique_ptr<tess::settings::SettingsForm>& main_form() {
    static std::unique_ptr<tess::settings::SettingsForm> form;
    return form;
}

std::u16string command_line(int argc, char** argv) {
    std::u16string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            line += u' ';
        }
        line += tess::platform::from_utf8(argv[i]);
    }
    return line;
}

SIZE screen_size() {
    HDC screen = GetDC(nullptr);
    SIZE size{GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES)};
    ReleaseDC(nullptr, screen);
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    if (!tess::device::Device::ensure_booted()) {
        return 1;
    }
    tess::init_app_paths();
    auto app = std::make_unique<tess::Application>(nullptr);
    HCURSOR saved = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (app->show_running_instance(command_line(argc, argv), u"panelconf")) {
        SetCursor(saved);
        app.reset();
        return 0;
    }
    app->release_mutex();
    auto skins = std::make_unique<tess::settings::SettingsSkins>(screen_size());
    main_form() = std::make_unique<tess::settings::SettingsForm>(skins->vantor(), skins->dialogs());
    SetCursor(saved);
    main_form()->do_modal();
    // The form keeps pointers to the skins; it goes with them, before the
    // application object that ends COM.
    main_form().reset();
    skins.reset();
    app.reset();
    return 0;
}
