// What the subcommands that open a skin share: the device screen's size,
// which the settings program hands its skin handles, and the WxH reader of
// their --workarea and similar options.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tess::tool {

// The screen in pixels, as the device's capabilities report it.
SIZE screen_size();
// "WxH" with each side 0 to 32767.
std::optional<SIZE> parse_size(const std::string& text);

}  // namespace tess::tool
