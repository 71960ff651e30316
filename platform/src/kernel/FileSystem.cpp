// Names in folders: deleting, moving, folders, attributes. A replacing move
// is one rename(2), so a reader sees either the old file or the new one,
// never a mixture: the atomic rewrite of settings files stands on this.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Device.h"
#include "DevicePath.h"
#include "FaultInjection.h"
#include "FileInfo.h"
#include "HostErrors.h"
#include "Utf.h"
#include "win/base.h"

using tess::device::FaultInjection;
using tess::device::FaultKind;
using tess::device::FaultOp;
using namespace tess::platform;
namespace fs = std::filesystem;

namespace {

// An inode number is unique within one device only, so both fields must match.
bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The error_code overload keeps a path that cannot be examined from throwing; it then counts as
// not the root.
bool is_root(const fs::path& host) {
    std::error_code ec;
    return fs::equivalent(host, tess::device::Device::root(), ec);
}

// The last component of a device path as written.
std::string last_component(std::u16string_view path) {
    while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) {
        path.remove_suffix(1);
    }
    size_t slash = path.find_last_of(u"\\/");
    return to_utf8(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// Makes renames in the folder durable. This is best effort: a folder that cannot be opened or
// synced does not fail a move that has already happened.
void sync_folder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Shared body of MoveFileW and MoveFileExW. Every check comes before the rename, so a refused move
// leaves both names as they were.
BOOL move(LPCWSTR from, LPCWSTR to, DWORD flags) {
    auto source = resolve_device_path(from);
    if (!source) {
        return FALSE;
    }
    auto target = resolve_device_path(to);
    if (!target) {
        return FALSE;
    }
    struct stat source_stat, target_stat;
    // lstat looks at a link itself, which is also what rename acts on. A missing source is
    // reported here, before anything is said about the target.
    if (::lstat(source->c_str(), &source_stat) != 0) {
        return fail_with(missing_file_error(*source), FALSE);
    }
    if (is_root(*source)) {
        return fail_with(ERROR_ACCESS_DENIED, FALSE);
    }
    bool target_exists = ::lstat(target->c_str(), &target_stat) == 0;
    if (target_exists && same_file(source_stat, target_stat)) {
        // The names differ in case only: rename to the new spelling.
        *target = source->parent_path() / last_component(to);
        // Sends the rename down the no-replace branch, since the entry found under the target name
        // was the source itself.
        target_exists = false;
    } else if (target_exists && ((flags & MOVEFILE_REPLACE_EXISTING) == 0 ||
                                 S_ISDIR(source_stat.st_mode) || S_ISDIR(target_stat.st_mode))) {
        // Without the replace flag an existing target is the error. With the flag, a folder on
        // either side is refused, so one non-folder replacing another is the case that goes on.
        return fail_with(
            (flags & MOVEFILE_REPLACE_EXISTING) == 0 ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED,
            FALSE);
    }
    // Asked after the checks and before the rename, so an injected fault hits a move that would
    // have been attempted and changes nothing on disk.
    if (auto fault = FaultInjection::next(FaultOp::Move)) {
        return fail_with(*fault == FaultKind::DiskFull ? ERROR_DISK_FULL : ERROR_WRITE_FAULT,
                         FALSE);
    }
    // Without a target, RENAME_NOREPLACE guards the time since the lstat: a file created there
    // meanwhile makes the call fail instead of being overwritten.
    int result = target_exists ? ::rename(source->c_str(), target->c_str())
                               : ::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(),
                                             RENAME_NOREPLACE);
    if (result != 0 && !target_exists && errno == EINVAL) {
        // A file system without no-replace renames; the existence check
        // above already ruled out a target.
        result = ::rename(source->c_str(), target->c_str());
    }
    if (result != 0) {
        int err = errno;
        // The source was found above, so ENOENT here points to the target's folder and is reported
        // as a missing path.
        return fail_with(err == ENOENT ? ERROR_PATH_NOT_FOUND : error_from_errno(err), FALSE);
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0) {
        // The target folder is synced first, so the new name is on disk before the removal of the
        // old one is forced out. The file's own contents are not synced here; a caller that needs
        // them durable flushes the file before the move.
        sync_folder(target->parent_path());
        sync_folder(source->parent_path());
    }
    return TRUE;
}

}  // namespace

extern "C" BOOL DeleteFileW(LPCWSTR lpFileName) {
    auto host = resolve_device_path(lpFileName);
    if (!host) {
        return FALSE;
    }
    struct stat st;
    // lstat, so that a link is judged as itself, just as unlink removes the link and not what it
    // points to.
    if (::lstat(host->c_str(), &st) != 0) {
        return fail_with(missing_file_error(*host), FALSE);
    }
    if (S_ISDIR(st.st_mode)) {
        // Folders go through RemoveDirectoryW.
        return fail_with(ERROR_ACCESS_DENIED, FALSE);
    }
    return ::unlink(host->c_str()) == 0 ? TRUE : fail_with(error_from_errno(errno), FALSE);
}

extern "C" BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
    // With no flags, an existing target makes the move fail.
    return move(lpExistingFileName, lpNewFileName, 0);
}

extern "C" BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
    return move(lpExistingFileName, lpNewFileName, dwFlags);
}

// Creates one level only; a missing parent is reported as ERROR_PATH_NOT_FOUND. The security
// attributes are ignored, and the host's umask narrows the 0777 mode.
extern "C" BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    auto host = resolve_device_path(lpPathName);
    if (!host) {
        return FALSE;
    }
    if (::mkdir(host->c_str(), 0777) != 0) {
        int err = errno;
        return fail_with(err == ENOENT ? ERROR_PATH_NOT_FOUND : error_from_errno(err), FALSE);
    }
    return TRUE;
}

extern "C" BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
    auto host = resolve_device_path(lpPathName);
    if (!host) {
        return FALSE;
    }
    // Checked before rmdir, which would remove an empty root.
    if (is_root(*host)) {
        return fail_with(ERROR_ACCESS_DENIED, FALSE);
    }
    if (::rmdir(host->c_str()) != 0) {
        int err = errno;
        // The path names something other than a folder, or passes through such an entry.
        if (err == ENOTDIR) {
            return fail_with(ERROR_DIRECTORY, FALSE);
        }
        return fail_with(err == ENOENT ? missing_file_error(*host) : error_from_errno(err), FALSE);
    }
    return TRUE;
}

extern "C" DWORD GetFileAttributesW(LPCWSTR lpFileName) {
    auto host = resolve_device_path(lpFileName);
    if (!host) {
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat st;
    // stat follows links, unlike the lstat in DeleteFileW and move, so the attributes are those of
    // the file a link leads to.
    if (::stat(host->c_str(), &st) != 0) {
        return fail_with(errno == ENOENT ? missing_file_error(*host) : error_from_errno(errno),
                         INVALID_FILE_ATTRIBUTES);
    }
    return attributes_of(st);
}
