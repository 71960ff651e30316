// Device path -> host path for the file calls, with the checks the device
// makes on names. A name without a leading separator counts from the root,
// as the device has no current folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "win/types.h"

namespace tess::platform {

enum class Wildcards { Rejected, Allowed };

// True when `name` holds a character that no device file name may hold.
bool has_forbidden_chars(std::u16string_view name, Wildcards wildcards);

// The host path, or nothing with the last error set: ERROR_INVALID_NAME for
// a name the device cannot hold, ERROR_PATH_NOT_FOUND when no device is booted.
std::optional<std::filesystem::path> resolve_device_path(std::u16string_view path);
std::optional<std::filesystem::path> resolve_device_path(LPCWSTR path);

}  // namespace tess::platform
