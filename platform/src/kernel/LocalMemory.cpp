// Local memory: plain heap blocks; a local handle is the block's address.
// The size of every live block is kept beside it, so that LocalSize answers
// for what was allocated here and for nothing else (a foreign or freed
// pointer gives 0 instead of whatever lies in front of it).
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "HostErrors.h"
#include "win/base.h"

namespace {

struct Blocks {
    std::mutex mutex;
    std::unordered_map<const void*, SIZE_T> sizes;
};

Blocks& blocks() {
    static Blocks* b = new Blocks;  // outlives every static that frees a block at exit
    return *b;
}

}  // namespace

extern "C" HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) {
    void* block = (uFlags & LMEM_ZEROINIT) != 0 ? std::calloc(1, uBytes == 0 ? 1 : uBytes)
                                                : std::malloc(uBytes == 0 ? 1 : uBytes);
    if (block == nullptr) {
        return tess::platform::fail_with(ERROR_NOT_ENOUGH_MEMORY, HLOCAL{});
    }
    std::lock_guard lock(blocks().mutex);
    blocks().sizes[block] = uBytes;
    return block;
}

extern "C" HLOCAL LocalFree(HLOCAL hMem) {
    if (hMem == nullptr) {
        return nullptr;
    }
    {
        std::lock_guard lock(blocks().mutex);
        if (blocks().sizes.erase(hMem) == 0) {
            // Not ours (or freed already): the device reports the handle back.
            return tess::platform::fail_with(ERROR_INVALID_HANDLE, hMem);
        }
    }
    std::free(hMem);
    return nullptr;
}

extern "C" SIZE_T LocalSize(HLOCAL hMem) {
    std::lock_guard lock(blocks().mutex);
    auto it = blocks().sizes.find(hMem);
    return it != blocks().sizes.end() ? it->second
                                      : tess::platform::fail_with(ERROR_INVALID_HANDLE, SIZE_T{0});
}
