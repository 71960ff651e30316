/*
 * Turns a device path into a host path in fixed steps: length, characters, booted device, leading
 * separator, then the lookup by Device. The first step that fails sets the last error, so the
 * order decides which error a caller sees. The pointer overload measures the string and passes it
 * on to the view overload.
 */
#include "DevicePath.h"

#include <string>

#include "Device.h"
#include "HostErrors.h"
#include "win/base.h"

namespace tess::platform {

namespace {

// Longest device path accepted; far above what the device's own calls
// allow, it only keeps hostile input from costing unbounded work.
constexpr size_t kMaxPathLength = 32767;

// Separators pass, since whole paths are checked as well as single names. The colon is refused,
// which rules out drive letters.
bool forbidden(char16_t c, Wildcards wildcards) {
    if (c < 0x20) {
        return true;
    }
    switch (c) {
        case u'<':
        case u'>':
        case u'"':
        case u'|':
        case u':':
            return true;
        case u'*':
        case u'?':
            return wildcards == Wildcards::Rejected;
        default:
            return false;
    }
}

}  // namespace

bool has_forbidden_chars(std::u16string_view name, Wildcards wildcards) {
    for (char16_t c : name) {
        if (forbidden(c, wildcards)) {
            return true;
        }
    }
    return false;
}

std::optional<std::filesystem::path> resolve_device_path(LPCWSTR path) {
    if (path == nullptr) {
        return fail_with(ERROR_INVALID_PARAMETER, std::nullopt);
    }
    size_t length = 0;
    while (path[length] != 0) {
        // Stops counting at the limit, so a string without a terminator is not scanned endlessly.
        // Exactly 32767 units still pass.
        if (++length > kMaxPathLength) {
            return fail_with(ERROR_FILENAME_EXCED_RANGE, std::nullopt);
        }
    }
    return resolve_device_path(std::u16string_view(path, length));
}

std::optional<std::filesystem::path> resolve_device_path(std::u16string_view path) {
    if (path.size() > kMaxPathLength) {
        return fail_with(ERROR_FILENAME_EXCED_RANGE, std::nullopt);
    }
    if (has_forbidden_chars(path, Wildcards::Rejected)) {
        return fail_with(ERROR_INVALID_NAME, std::nullopt);
    }
    // An empty path gets the same error as a device that is not booted; this test also makes
    // name[0] below valid.
    if (path.empty() || !device::Device::ensure_booted()) {
        return fail_with(ERROR_PATH_NOT_FOUND, std::nullopt);
    }
    std::u16string name(path);
    if (name[0] != u'\\' && name[0] != u'/') {
        // Temp\a.txt becomes \Temp\a.txt.
        name.insert(name.begin(), u'\\');
    }
    auto host = device::Device::host_path(name);
    if (!host) {
        return fail_with(ERROR_INVALID_NAME, std::nullopt);
    }
    return host;
}

}  // namespace tess::platform
