/*
 * Joins the layout files found in the folder with the keys of the active list, matching them by
 * lower-case title, and writes the chosen marks back. Listing can itself change the disk, because
 * an empty active list is first replaced by English.
 */
#include "resources/layouts/LayoutListing.h"

#include "common/paths/LetterCase.h"
#include "common/paths/Paths.h"
#include "common/text_files/KeyValueFile.h"
#include "common/text_files/RewriteTextFile.h"
#include "resources/layouts/LayoutFiles.h"

namespace tess {

std::vector<LayoutEntry> list_layouts() {
    KeyValueFile first(active_layouts_path());
    std::vector<LayoutEntry> list;
    // Searched before the default file is written, so the English entry added by hand below is not
    // met again in the loop.
    const std::vector<std::u16string> found = find_layout_files();
    if (first.table.empty()) {
        if (!has_english_layout(found)) {
            write_default_english_layout();
            list.push_back({u"english", true});
        }
        write_english_active();
    }
    // Read again because the rewrite above may have changed the keys.
    KeyValueFile second(active_layouts_path());
    for (const std::u16string& path : found) {
        std::u16string name = lower_case(file_title(path));
        bool active = second.table.count(name) != 0;
        list.push_back({std::move(name), active});
    }
    return list;
}

bool write_active_layouts(const std::vector<LayoutEntry>& entries) {
    std::u16string text;
    for (const LayoutEntry& entry : entries) {
        if (entry.active) {
            text += entry.name + u"= \n";
        }
    }
    return rewrite_text_file(active_layouts_path(), text);
}

}  // namespace tess
