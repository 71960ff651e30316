/*
 * Converts host stat data to the attribute bits and FILETIME values of the device API.
 */
#include "FileInfo.h"

namespace tess::platform {

DWORD attributes_of(const struct stat& st) {
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    // Read-only follows the owner's write bit; group and other bits are ignored.
    if ((st.st_mode & S_IWUSR) == 0) {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    // "Normal" is only ever reported alone.
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

FILETIME filetime_of(const struct timespec& time) {
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
    // The start of 1970 becomes 116444736000000000 ticks. Times before 1601 come out negative and
    // are clamped to 0 below.
    int64_t ticks = (time.tv_sec + kSecondsFrom1601To1970) * 10000000 + time.tv_nsec / 100;
    uint64_t value = ticks < 0 ? 0 : static_cast<uint64_t>(ticks);
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

}  // namespace tess::platform
