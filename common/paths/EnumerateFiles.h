// Folder search: files of folder matching file_pattern go to on_file, then
// subfolders matching folder_pattern (never "." or "..") to on_folder, each
// entered too when recurse is set. Paths are join_path(folder, entry), in
// the platform's search order; a missing folder reports nothing.
#pragma once

#include <string>

#include "common/paths/FileVisitor.h"

namespace tess {

// Always true; a visitor's false ends the whole walk early.
bool enumerate_files(const std::u16string& folder, const std::u16string& file_pattern,
                     const std::u16string& folder_pattern, bool recurse, FileVisitor& visitor);

}  // namespace tess
