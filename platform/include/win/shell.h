// Shell and common controls: ShellExecuteEx, special folders, input panel information, image lists, bitmap resources of a module.
#pragma once

#include "types.h"
