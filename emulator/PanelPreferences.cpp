#include "emulator/PanelPreferences.h"

#include <iterator>

namespace tess::emulator {

std::optional<bool> PanelPreferences::follow(HWND front, std::optional<SIPSTATE> preference) {
    // Windows gone since are forgotten; a new one with the same handle
    // starts with no wish.
    for (auto it = seen_.begin(); it != seen_.end();)
        it = IsWindow(it->first) ? std::next(it) : seen_.erase(it);
    if (front == nullptr)
        return std::nullopt;
    auto [at, added] = seen_.try_emplace(front);
    if (!added && at->second == preference)
        return std::nullopt;
    at->second = preference;
    if (!preference)
        return std::nullopt;
    switch (*preference) {
        case SIP_UP:
            return true;
        case SIP_DOWN:
        case SIP_FORCEDOWN:
            return false;
        default:
            return std::nullopt;
    }
}

}  // namespace tess::emulator
