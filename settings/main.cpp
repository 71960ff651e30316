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
#include "resources/languages/Languages.h"
#include "settings/SettingsForm.h"
#include "skin/application/Application.h"
#include "skin/format/Properties.h"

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
    const SIZE screen = screen_size();
    const std::u16string root = tess::resource_root();
    auto dialogs = std::make_unique<tess::skin::Properties>(root + u"skins/dialogs/dialogs.skin",
                                                            screen, SIZE{0, 0});
    auto vantor =
        std::make_unique<tess::skin::Properties>(root + u"skins/vantor.skin", screen, SIZE{0, 0});
    const std::u16string language = tess::startup_language();
    if (const auto file = tess::language_file_path(language)) {
        dialogs->load_strings(*file);
        vantor->load_strings(*file);
    }
    main_form() = std::make_unique<tess::settings::SettingsForm>(vantor.get(), dialogs.get());
    SetCursor(saved);
    main_form()->do_modal();
    // The form keeps pointers to the skins; it goes with them, before the
    // application object that ends COM.
    main_form().reset();
    vantor.reset();
    dialogs.reset();
    app.reset();
    return 0;
}
