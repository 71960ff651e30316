// The platform's side of the device's input panel (InputPanel.h):
// SystemParametersInfoW's input panel actions, answered alike in every
// process, and the host's state put back where damage took it.
#pragma once

#include <windows.h>

namespace tess::platform {

// SPI_GETSIPINFO: FALSE when the device has no input panel host.
BOOL sip_get_info(SIPINFO* info);
// SPI_SETSIPINFO: asks the host, of whichever process, to show or hide
// the panel as SIPF_ON in the record says.
BOOL sip_set_info(const SIPINFO* info);
// When this process hosts the panel and the device's table no longer says
// what it told (damage dropped or changed it), tells it again; a host of
// another process that told since keeps the panel.
void republish_input_panel();

}  // namespace tess::platform
