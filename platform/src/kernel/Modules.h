// What other parts of the platform need to know about a loaded module: the
// host library behind its handle, so that data a library registers about
// itself (its bitmap resources) can be found from the module handle.
#pragma once

#include "win/types.h"

namespace tess::platform {

// The dlopen handle of a loaded library; null for the program, data files
// and handles that name no module.
void* host_library_of(HMODULE module);

}  // namespace tess::platform
