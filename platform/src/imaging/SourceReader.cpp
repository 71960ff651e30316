/*
 * Gathers the source into one vector by calling the read callback until it returns 0. A caller
 * without a usable buffer gets a local one of 4096 bytes.
 */
#include "SourceReader.h"

#include <array>

namespace tess::platform {

bool read_source(const DECOMPRESSIMAGEINFO& info, std::vector<uint8_t>& out) {
    out.clear();
    std::array<uint8_t, 4096> own{};
    uint8_t* buffer = info.pbBuffer;
    DWORD capacity = info.dwBufferMax;
    if (!buffer || capacity == 0) {
        buffer = own.data();
        capacity = static_cast<DWORD>(own.size());
    } else if (info.dwBufferCurrent > capacity) {
        return false;
    } else {
        out.assign(buffer, buffer + info.dwBufferCurrent);
    }
    for (;;) {
        DWORD n = info.pfnGetData(reinterpret_cast<LPSTR>(buffer), capacity, info.lParam);
        if (n == 0) {
            return true;
        }
        // Checked before the append, as n is the callback's own claim and would otherwise read
        // past the buffer.
        if (n > capacity || out.size() + n > kMaxSourceBytes) {
            return false;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
}

}  // namespace tess::platform
