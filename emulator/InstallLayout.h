// Where a program of the emulator finds what it lays on a device. An install
// puts the programs in PREFIX/bin, the platform in PREFIX/lib, the keyboard
// library and the settings program in PREFIX/lib/tessarine and the lay script
// with the resource tree's sources in PREFIX/share/tessarine; a build stages
// the same share tree in its own folder and names its own outputs. Neither
// reads the source tree, so an installed prefix works on its own and can be
// moved.
#pragma once

#include <filesystem>
#include <optional>

#include "emulator/DeviceInstaller.h"

namespace tess::emulator {

// What an install gives the program at `program` (PREFIX/bin/NAME); nothing
// when no install lies around it. A deliverable missing from the install is
// left empty, so the device keeps whatever copy it has.
std::optional<InstallSources> installed_sources(const std::filesystem::path& program);

// The file of the running program; empty when the system cannot tell.
std::filesystem::path running_program();

}  // namespace tess::emulator
