// Local memory: plain heap blocks; a local handle is the block's address.
#include <cstdlib>
#include <cstring>

#include "HostErrors.h"
#include "win/base.h"

extern "C" HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) {
    void* block = (uFlags & LMEM_ZEROINIT) != 0 ? std::calloc(1, uBytes == 0 ? 1 : uBytes)
                                                : std::malloc(uBytes == 0 ? 1 : uBytes);
    return block != nullptr ? block : tess::platform::fail_with(ERROR_NOT_ENOUGH_MEMORY, HLOCAL{});
}

extern "C" HLOCAL LocalFree(HLOCAL hMem) {
    std::free(hMem);
    return nullptr;
}
