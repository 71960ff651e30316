// The input panel host's share of SystemParametersInfoW: the host (the
// emulator, or a test standing in for it) answers the input panel actions,
// SPI_GETSIPINFO and SPI_SETSIPINFO, that only it can know.
#pragma once

#include <windows.h>

#include <functional>

namespace tess::platform {

// The handler returns FALSE for actions it does not take; the windowing side
// then answers them itself or fails them as the platform does.
using SystemParameterHandler = std::function<BOOL(UINT action, UINT param, PVOID data, UINT ini)>;
void set_system_parameter_handler(SystemParameterHandler handler);

}  // namespace tess::platform
