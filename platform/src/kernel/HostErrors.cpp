/*
 * Translates host failures into the platform's error codes. One function maps an errno value that
 * the caller already holds; the other looks at the file system itself to tell a missing file from
 * a missing folder. Neither sets the last error, which is left to the caller.
 */
#include "HostErrors.h"

#include <cerrno>
#include <system_error>

#include "win/base.h"

namespace tess::platform {

namespace fs = std::filesystem;

DWORD error_from_errno(int err) {
    switch (err) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case EBUSY:
        case ETXTBSY:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        // An errno value without a closer match still has to read as a failure, never as
        // ERROR_SUCCESS.
        default:
            return ERROR_GEN_FAILURE;
    }
}

DWORD missing_file_error(const fs::path& host) {
    std::error_code ec;
    // The error_code overload does not throw on a file system error; a parent that cannot be
    // examined counts as missing.
    return fs::is_directory(host.parent_path(), ec) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace tess::platform
