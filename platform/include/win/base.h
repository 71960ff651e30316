// Kernel services: errors, files and folder search, the registry, the module name, the tick count, debug output, termination, critical sections, interlocked counters, named mutexes and waits.
#pragma once

#include "types.h"
