// Which kind of device the framework runs on, asked once per process: the
// Smartphone class by the platform type string, and the soft-key platform
// (a Smartphone, or any system of major version 5 or later), which decides
// between menu bars and soft keys.
#pragma once

namespace tess::skin {

bool is_smartphone();
bool is_softkey_platform();

// Forgets both answers, for tests that boot devices of different classes.
void forget_device_class();

}  // namespace tess::skin
