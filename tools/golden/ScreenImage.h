// A screenshot in memory, in the platform's one picture form (rows top to
// bottom, each pixel 0x00RRGGBB as the device's screen holds it), read from
// the PNG files the emulator writes.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/device/DecodedImage.h"

namespace tess::golden {

using ScreenImage = platform::DecodedImage;

// Nothing when the file cannot be read or is no PNG; alpha is dropped.
std::optional<ScreenImage> read_screen_png(const std::filesystem::path& file);

}  // namespace tess::golden
