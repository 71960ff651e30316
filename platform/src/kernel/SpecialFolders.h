// The device's well-known folders: the numbered special folders and the
// temporary folder, which every device has from its first boot.
#pragma once

#include <optional>
#include <string>

namespace tess::platform {

// The device path of special folder `csidl`, or nothing for a number the
// device does not know.
std::optional<std::u16string> special_folder_path(int csidl);

// Makes the standard folders in the booted device's root where they are
// missing (matching existing ones whatever their case).
void create_standard_folders();

}  // namespace tess::platform
