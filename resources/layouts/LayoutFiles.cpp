/*
 * Builds the paths of the layout files, lists the files present and writes default English ones.
 * Paths are derived from the resource root on each call, and the two writers pass on the success
 * or failure of the write.
 */
#include "resources/layouts/LayoutFiles.h"

#include "common/paths/AppPaths.h"
#include "common/paths/EnumerateFiles.h"
#include "common/paths/FileCollector.h"
#include "common/paths/LetterCase.h"
#include "common/paths/Paths.h"
#include "common/text_files/RewriteTextFile.h"

namespace tess {

std::u16string layouts_folder() {
    return resource_root() + u"layouts/";
}

// The name is joined in as it stands, without the plain-name check that language_file_path makes.
std::u16string layout_file_path(const std::u16string& name) {
    return layouts_folder() + name + u".lay";
}

std::u16string active_layouts_path() {
    return layouts_folder() + u"layouts.ini";
}

std::vector<std::u16string> find_layout_files() {
    // Only files: the folder pattern matches nothing, so no folder is
    // visited.
    FileCollector found;
    enumerate_files(layouts_folder(), u"*.lay", u"", false, found);
    return found.files;
}

// Compares titles in lower case, so "English.lay" counts too.
bool has_english_layout(const std::vector<std::u16string>& paths) {
    for (const std::u16string& path : paths) {
        if (lower_case(file_title(path)) == u"english") {
            return true;
        }
    }
    return false;
}

bool write_default_english_layout() {
    return rewrite_text_file(layout_file_path(u"english"),
                             u"short en\n"
                             u"line1 @qwertyuiop\n"
                             u"line2 /asdfghjkl'\n"
                             u"line3 !?zxcvbnm,.\n");
}

// The text is the complete new contents, so other entries are not carried over.
bool write_english_active() {
    return rewrite_text_file(active_layouts_path(), u"english= \n");
}

}  // namespace tess
