// Named mutexes and events shared by every process of the device, and the waits on them.
#pragma once

#include "types.h"
