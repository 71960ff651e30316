// The last error is per thread, as on the device: a call on one thread never
// disturbs what another thread is about to read.
#include "win/types.h"

namespace {
thread_local DWORD last_error = 0;
}

extern "C" DWORD GetLastError(void) {
    return last_error;
}

extern "C" void SetLastError(DWORD code) {
    last_error = code;
}
