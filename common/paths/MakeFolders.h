// Makes a folder and every folder above it that is missing, as a program
// does before it writes the first file of its own settings.
#pragma once

#include <string>

namespace tess {

// `folder` may begin with a path macro (ExpandPath.h). True when the folder
// exists afterwards; false when a level cannot be made (a file of that
// name, a full or read-only disk) or the path is empty.
bool make_folders(const std::u16string& folder);

}  // namespace tess
