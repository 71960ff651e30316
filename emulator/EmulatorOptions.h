// The emulator's command line:
//
//   tessarine-emulator [--device ROOT] [--screen WxH] [--dpi N]
//       [--device-class pocketpc|smartphone] [--os-version N[.M]] [--large]
//       [--script FILE | --demo DIR | --headless] [--zoom N]
//       [--lenspanel FILE] [--panelconf FILE] [--reset-resources]
//
// Options take their value as the next argument or after "=".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace tess::emulator {

struct EmulatorOptions {
    std::string device_root;  // empty: TESSARINE_DEVICE, else out/device
    device::SettingsOverrides overrides;
    std::string script;
    std::string demo_folder;  // where the demo's screenshots go
    bool headless = false;
    // Lay the whole resource tree again, replacing what the user changed.
    bool reset_resources = false;
    int zoom = 0;  // 0: 2 for screens under 480 pixels wide, else 1
    std::string lenspanel;
    std::string panelconf;
    bool help = false;
    std::string error;
};

EmulatorOptions parse_emulator_options(const std::vector<std::string>& args);

extern const char* const emulator_usage;

}  // namespace tess::emulator
