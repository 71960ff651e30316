// The device's view of a host file's metadata: attributes and times.
#pragma once

#include <sys/stat.h>

#include "win/base.h"

namespace tess::platform {

DWORD attributes_of(const struct stat& st);
// Host time (seconds and nanoseconds since 1970) as 100 ns ticks since 1601.
FILETIME filetime_of(const struct timespec& time);

}  // namespace tess::platform
