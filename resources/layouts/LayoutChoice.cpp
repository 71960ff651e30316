/*
 * Picks a layout name from the keys of the active layouts file. Both choosers load a new table on
 * each call and keep no state, so the caller has to remember the current name; the stepping itself
 * works on a plain map.
 */
#include "resources/layouts/LayoutChoice.h"

#include "common/text_files/KeyValueFile.h"
#include "resources/layouts/LayoutFiles.h"

namespace tess {

std::u16string choose_first_layout() {
    KeyValueFile active(active_layouts_path());
    if (active.table.empty() || active.table.count(u"english") != 0) {
        return u"english";
    }
    return active.table.begin()->first;
}

std::u16string choose_next_layout(const std::u16string& current) {
    KeyValueFile active(active_layouts_path());
    return layout_after(active.table, current).value_or(u"english");
}

std::optional<std::u16string> layout_after(const std::map<std::u16string, std::u16string>& table,
                                           const std::u16string& current) {
    if (table.empty()) {
        return std::nullopt;
    }
    auto it = table.find(current);
    // The iterator moves on only if the key was found, since end() must not be incremented. With
    // keys "dutch" and "english", the step after "english" wraps to "dutch".
    if (it == table.end() || ++it == table.end()) {
        return table.begin()->first;
    }
    return it->first;
}

}  // namespace tess
