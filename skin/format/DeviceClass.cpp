/*
 * Answers two questions about the platform and keeps each answer in an optional, where empty means
 * not asked yet.
 */
#include "skin/format/DeviceClass.h"

#include <windows.h>

#include <optional>
#include <string>

#include "common/log/Log.h"
#include "common/paths/LetterCase.h"

namespace tess::skin {

namespace {

std::optional<bool> g_smartphone;
std::optional<bool> g_softkeys;

}  // namespace

bool is_smartphone() {
    if (!g_smartphone) {
        WCHAR platform[200] = {};
        if (!SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof(platform), platform, 0)) {
            // A failed query leaves an empty type, which counts as no Smartphone, and that answer
            // is kept as well.
            platform[0] = 0;
        }
        platform[199] = 0;
        std::u16string type(platform);
        get_log().write(u"static_capability_is_smartphone=").write(type).write(u"\n");
        g_smartphone = lower_case(type) == u"smartphone";
    }
    return *g_smartphone;
}

bool is_softkey_platform() {
    if (!g_softkeys) {
        OSVERSIONINFOW version = {};
        version.dwOSVersionInfoSize = sizeof(version);
        bool five_or_later = GetVersionExW(&version) && version.dwMajorVersion >= 5;
        g_softkeys = is_smartphone() || five_or_later;
    }
    return *g_softkeys;
}

void forget_device_class() {
    // The second answer is built from the first, so both are dropped together.
    g_smartphone.reset();
    g_softkeys.reset();
}

}  // namespace tess::skin
