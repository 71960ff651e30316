// SystemParametersInfoW's input panel actions, answered from the device's
// input panel (InputPanel.h) in every process alike.
#pragma once

#include <windows.h>

namespace tess::platform {

// SPI_GETSIPINFO: FALSE when the device has no input panel host.
BOOL sip_get_info(SIPINFO* info);
// SPI_SETSIPINFO: asks the host, of whichever process, to show or hide
// the panel as SIPF_ON in the record says.
BOOL sip_set_info(const SIPINFO* info);

}  // namespace tess::platform
