// The settings program on a device of its own with the shipped resource
// tree, started as the program starts: the application object, the two
// skins with the start-up language, the "Settings" form shown. Tests use
// it with the stylus as a person does and read what the form shows from
// its description, the same one that the emulator's scripts read.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/paths/AppPaths.h"
#include "common/tests/TestFiles.h"
#include "platform/device/Device.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Stylus.h"
#include "platform/device/TestDevice.h"
#include "settings/SettingsForm.h"
#include "settings/SettingsSkins.h"
#include "skin/application/Application.h"
#include "skin/format/DeviceClass.h"
#include "skin/forms/FormDescription.h"

namespace tess::settings::test {

// Lays the shipped tree into the device, as the emulator does.
inline bool lay_shipped_tree(const device::TestDevice& device) {
    const std::string command =
        "'" TESS_STAGED_LAY_SCRIPT "' --reset '" + device.root().string() + "' >/dev/null";
    return std::system(command.c_str()) == 0;
}

// A file of the resource tree as text, its byte-order mark left out;
// nothing when it is missing or is no UTF-16LE text file.
inline std::optional<std::u16string> resource_text(const std::u16string& name) {
    const auto bytes = tess::test::get_bytes(resource_root() + name);
    if (!bytes || bytes->size() < 2 || bytes->size() % 2 != 0 ||
        bytes->compare(0, 2, "\xFF\xFE") != 0) {
        return std::nullopt;
    }
    std::u16string text;
    for (size_t i = 2; i < bytes->size(); i += 2) {
        text += static_cast<char16_t>(static_cast<unsigned char>((*bytes)[i]) |
                                      static_cast<unsigned char>((*bytes)[i + 1]) << 8);
    }
    return text;
}

class SettingsProgram {
  public:
    using Prepare = std::function<void()>;

    // `prepare` changes the laid tree before the program starts.
    explicit SettingsProgram(const Prepare& prepare = {},
                             const device::SettingsOverrides& overrides = {})
        : device_(overrides) {
        // The framework asks the device's class once per process.
        skin::forget_device_class();
        laid = lay_shipped_tree(device_);
        if (prepare) {
            prepare();
        }
        start();
    }
    ~SettingsProgram() {
        form.reset();
        skins.reset();
        skin::forget_device_class();
    }

    // The program ended and started again on the same device.
    void restart() {
        form.reset();
        skins.reset();
        start();
    }

    // The form as the scripts see it, with the clock held still (an arrow
    // may be held).
    skin::Description describe() {
        device::MessagePump::dispatch_pending();
        return skin::describe_form(*form);
    }
    // The control named by a dotted path below the form ("a.b"), or null.
    static const skin::Description* find(const skin::Description& form, const std::string& path) {
        const skin::Description* at = &form;
        size_t start = 0;
        while (start <= path.size()) {
            const size_t dot = std::min(path.find('.', start), path.size());
            const std::string name = path.substr(start, dot - start);
            const skin::Description* next = nullptr;
            for (const auto& control : (*at)["controls"]) {
                if (control["name"] == name) {
                    next = &control;
                    break;
                }
            }
            if (next == nullptr) {
                return nullptr;
            }
            at = next;
            start = dot + 1;
        }
        return at;
    }
    std::string text_of(const std::string& path) {
        const skin::Description all = describe();
        const skin::Description* control = find(all, path);
        if (control == nullptr) {
            return "(no " + path + ")";
        }
        const auto text = control->find("text");
        return text != control->end() && text->is_string() ? text->get<std::string>() : "(no text)";
    }
    // The marks and names of the layout list, one "[x] name" a row.
    std::vector<std::string> layout_rows() {
        const skin::Description all = describe();
        std::vector<std::string> rows;
        if (const skin::Description* grid = find(all, kGrid)) {
            for (const auto& row : (*grid)["rows"]) {
                rows.push_back(row["cells"][0].get<std::string>() + " " +
                               row["cells"][1].get<std::string>());
            }
        }
        return rows;
    }

    // A point on the screen: `dx`, `dy` from the top-left of the control
    // (or of its row) at `path`; the centre when negative.
    POINT point_in(const std::string& path, std::optional<int> row = std::nullopt, int dx = -1,
                   int dy = -1) {
        const skin::Description all = describe();
        const skin::Description* control = find(all, path);
        EXPECT_NE(control, nullptr) << path;
        if (control == nullptr) {
            return POINT{-1, -1};
        }
        const skin::Description& rect =
            row ? (*control)["rows"][static_cast<size_t>(*row)]["rect"] : (*control)["rect"];
        const int x = rect[0].get<int>() + (dx < 0 ? rect[2].get<int>() / 2 : dx);
        const int y = rect[1].get<int>() + (dy < 0 ? rect[3].get<int>() / 2 : dy);
        return POINT{all["rect"][0].get<int>() + x, all["rect"][1].get<int>() + y};
    }
    // Down, `hold_ms` of device time, up, and what that causes.
    static void press(POINT at, uint32_t hold_ms = 100) {
        device::Stylus::down(at.x, at.y);
        device::MessagePump::advance_and_dispatch(hold_ms);
        device::Stylus::up(at.x, at.y);
        device::MessagePump::run_until_idle();
        device::Stylus::reset();
    }

    static constexpr const char* kPanel = "panel_white_list";
    static constexpr const char* kGrid = "panel_white_list.gridProjects";
    static constexpr const char* kChooser = "panel_white_list.panelBoost";

    bool laid = false;  // the shipped tree is on the device
    std::unique_ptr<SettingsSkins> skins;
    std::unique_ptr<SettingsForm> form;

  private:
    void start() {
        const auto& s = device::Device::settings();
        skins = std::make_unique<SettingsSkins>(SIZE{s.screen_width, s.screen_height});
        form = std::make_unique<SettingsForm>(skins->vantor(), skins->dialogs());
        form->set_active(true);
        device::MessagePump::run_until_idle();
    }

    device::TestDevice device_;
    Application app_{nullptr};
};

}  // namespace tess::settings::test
