// The built-in demo: types a sentence through the keyboard's lens and
// photographs the device on the way, once with the lens open over a key.
#pragma once

#include <filesystem>
#include <string>

#include "emulator/DescribedKeyboard.h"

namespace tess::emulator {

// The demo as script text, its screenshots written into `folder`. The key
// held for the lens picture is placed by `keyboard`, as it describes itself
// before the demo; without one the demo holds no key.
std::string demo_script(const std::filesystem::path& folder, const DescribedKeyboard* keyboard);

}  // namespace tess::emulator
