// The options every subcommand shares: which device root to boot and the
// settings that this run overrides (the device's file is left alone).
// Options may stand before or after the subcommand, as "--dpi 192" or
// "--dpi=192"; "--" ends them, so a later argument may start with "--".
// After the subcommand's name, an option the tool does not know is passed
// on to the subcommand as one of its arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace tess::tool {

struct ToolOptions {
    // --device ROOT; when absent the run uses TESSARINE_DEVICE.
    std::optional<std::string> device_root;
    device::SettingsOverrides overrides;
    bool help = false;
    // The subcommand name and its arguments.
    std::vector<std::string> positional;
    // Set when the command line is unusable; the message says why.
    std::string error;
};

ToolOptions parse_tool_options(const std::vector<std::string>& args);

extern const char* const tool_options_usage;

}  // namespace tess::tool
