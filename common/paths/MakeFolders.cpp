#include "common/paths/MakeFolders.h"

#include <windows.h>

#include "common/paths/ExpandPath.h"
#include "common/paths/Paths.h"

namespace tess {

namespace {

bool is_folder(const std::u16string& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool make_folders(const std::u16string& folder) {
    const std::u16string target = strip_trailing_separator(expand_path(folder));
    if (target.empty()) {
        return false;
    }
    // Each level from the top down: the prefix up to every separator after
    // the first character (the root itself is never made).
    for (size_t at = target.find(u'\\', 1); at != std::u16string::npos;
         at = target.find(u'\\', at + 1)) {
        const std::u16string level = target.substr(0, at);
        if (!is_folder(level) && !CreateDirectoryW(level.c_str(), nullptr) && !is_folder(level)) {
            return false;
        }
    }
    return is_folder(target) || CreateDirectoryW(target.c_str(), nullptr) || is_folder(target);
}

}  // namespace tess
