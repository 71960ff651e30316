// Windows, window classes, messages and their queues, timers, painting bookkeeping, focus and capture, keyboard state and injection, system metrics and parameters, message boxes.
#pragma once

#include "types.h"
