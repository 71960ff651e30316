// The input panel host's interfaces: IInputMethod, IIMCallback and IMINFO.
#pragma once

#include "types.h"
