// COM initialisation. Nothing here needs an apartment: in-process objects
// are called directly on the caller's thread, so initialisation only keeps
// the per-thread count that callers may observe through S_OK and S_FALSE.
#include "win/com.h"

namespace {
thread_local int com_init_count = 0;
}

extern "C" HRESULT CoInitializeEx(LPVOID, DWORD) {
    return com_init_count++ == 0 ? S_OK : S_FALSE;
}

extern "C" void CoUninitialize(void) {
    if (com_init_count > 0) {
        --com_init_count;
    }
}
