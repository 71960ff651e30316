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
    if (active.table.empty()) {
        return u"english";
    }
    auto it = active.table.find(current);
    if (it == active.table.end() || ++it == active.table.end()) {
        return active.table.begin()->first;
    }
    return it->first;
}

}  // namespace tess
