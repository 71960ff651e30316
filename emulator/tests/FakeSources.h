// What the emulator's tests install on their devices: the resource tree and,
// as the keyboard, the tests' own small input method.
#pragma once

#include "emulator/DeviceInstaller.h"

namespace tess::emulator {

inline InstallSources fake_sources() {
    InstallSources sources;
    sources.lay_script = TESS_LAY_DEVICE_SCRIPT;
    sources.lenspanel = TESS_FAKE_INPUT_METHOD;
    return sources;
}

}  // namespace tess::emulator
