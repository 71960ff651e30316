/*
 * Turns the menus now on the screen into JSON and finds the point to tap for an entry's text. Both
 * jobs build the bar from the same joined list and ask MenuViews afresh on each call, so neither
 * keeps state between calls.
 */
#include "emulator/MenuDescriptions.h"

#include "platform/device/MenuViews.h"
#include "platform/device/Utf.h"
#include "tools/json/JsonLine.h"

namespace tess::emulator {

namespace {

using device::MenuEntryView;

std::optional<POINT> centre_of(const std::vector<MenuEntryView>& views, const std::string& text) {
    for (const MenuEntryView& v : views) {
        // A separator is passed over even if its text matches. Among entries with equal text the
        // first wins, and a disabled entry is found like an enabled one.
        if (!v.separator && platform::to_utf8(v.text) == text) {
            return POINT{(v.rect.left + v.rect.right) / 2, (v.rect.top + v.rect.bottom) / 2};
        }
    }
    return std::nullopt;
}

std::vector<MenuEntryView> bar_entries(const std::vector<MenuEntryView>& shell_entries) {
    std::vector<MenuEntryView> all = device::MenuViews::menu_bars();
    all.insert(all.end(), shell_entries.begin(), shell_entries.end());
    return all;
}

}  // namespace

void describe_menus(json::Json& out, const std::vector<MenuEntryView>& shell_entries) {
    json::Json bar = json::Json::array();
    for (const MenuEntryView& v : bar_entries(shell_entries)) {
        bar.push_back({{"text", platform::to_utf8(v.text)},
                       {"rect", json::rect(v.rect)},
                       {"enabled", v.enabled}});
    }
    out["menu_bar"] = std::move(bar);
    std::vector<MenuEntryView> popup = device::MenuViews::open_popup();
    // "menu_bar" is written even as an empty array, while "popup" is left out altogether, so its
    // presence tells a script that a menu is open.
    if (popup.empty()) {
        return;
    }
    json::Json entries = json::Json::array();
    for (const MenuEntryView& v : popup) {
        entries.push_back({{"text", platform::to_utf8(v.text)},
                           {"rect", json::rect(v.rect)},
                           {"enabled", v.enabled},
                           {"checked", v.checked},
                           {"separator", v.separator}});
    }
    out["popup"] = std::move(entries);
}

std::optional<POINT> menu_entry_centre(const std::string& text,
                                       const std::vector<MenuEntryView>& shell_entries) {
    // The popup is searched first, so a bar button with the same text is out of reach while the
    // popup holds such an entry.
    if (auto at = centre_of(device::MenuViews::open_popup(), text)) {
        return at;
    }
    return centre_of(bar_entries(shell_entries), text);
}

}  // namespace tess::emulator
