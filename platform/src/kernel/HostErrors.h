// The platform's error codes for what the host's file system reports.
#pragma once

#include <filesystem>

#include "win/types.h"

namespace tess::platform {

// The error code for an errno value of a file operation.
DWORD error_from_errno(int err);

// For a name that does not exist: ERROR_FILE_NOT_FOUND when its folder
// exists, ERROR_PATH_NOT_FOUND when the folder is missing too.
DWORD missing_file_error(const std::filesystem::path& host);

// Sets the last error and returns `result`, so failures read as one line.
template <class T>
T fail_with(DWORD error, T result) {
    SetLastError(error);
    return result;
}

}  // namespace tess::platform
