// Opening, reading, writing and positioning files. A handle holds one host
// file descriptor; reads and writes go straight to it, so what one process
// writes another sees at once, as on the device.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "DevicePath.h"
#include "FaultInjection.h"
#include "FileObject.h"
#include "HostErrors.h"
#include "ShareModes.h"
#include "win/base.h"

using tess::device::FaultInjection;
using tess::device::FaultKind;
using tess::device::FaultOp;
using namespace tess::platform;

namespace {

// Looks a handle up as a file and sets the last error on failure, so callers just return their
// failure value. The shared pointer keeps the descriptor open for the length of a call even if
// another thread closes the handle meanwhile.
std::shared_ptr<FileObject> file_of(HANDLE handle) {
    auto file = HandleTable::instance().get<FileObject>(handle);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return file;
}

// Yields the creation flags alone, or -1 for an unknown disposition. O_TRUNC is left out for the
// two truncating dispositions, because CreateFileW truncates later by itself.
int open_flags(DWORD disposition) {
    switch (disposition) {
        case CREATE_NEW:
            return O_CREAT | O_EXCL;
        case CREATE_ALWAYS:
        case OPEN_ALWAYS:
            return O_CREAT;
        case OPEN_EXISTING:
        case TRUNCATE_EXISTING:
            return 0;
        default:
            return -1;
    }
}

}  // namespace

// Opens in a fixed order: arguments, path, host open, share check, truncation, handle. The
// security attributes, the flags and attributes argument and the template handle are ignored.
extern "C" HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                              LPSECURITY_ATTRIBUTES, DWORD dwCreationDisposition, DWORD, HANDLE) {
    bool reads = (dwDesiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
    bool writes = (dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    int flags = open_flags(dwCreationDisposition);
    // Truncating needs a writable descriptor, so TRUNCATE_EXISTING without write access is refused
    // before the disk is touched.
    if (flags < 0 || (dwCreationDisposition == TRUNCATE_EXISTING && !writes)) {
        return fail_with(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    auto host = resolve_device_path(lpFileName);
    if (!host) {
        return INVALID_HANDLE_VALUE;
    }
    struct stat st;
    // Taken before the open, since O_CREAT does not tell whether the file was already there. Both
    // the truncation and the final last error depend on it.
    bool existed = ::stat(host->c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) {
        return fail_with(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    }
    // Every descriptor is readable so that it can carry the share markers;
    // the handle still refuses reads it was not opened for.
    int fd = ::open(host->c_str(), flags | O_CLOEXEC | (writes ? O_RDWR : O_RDONLY), 0666);
    bool markers = fd >= 0;
    // A file that may be written but not read refuses O_RDWR, so a handle asking for writing alone
    // gets a second try with O_WRONLY. Such a descriptor cannot carry the markers, so markers
    // stays false and the share check is skipped.
    if (fd < 0 && writes && !reads && errno == EACCES) {
        fd = ::open(host->c_str(), flags | O_CLOEXEC | O_WRONLY, 0666);
    }
    if (fd < 0) {
        int err = errno;
        // EEXIST comes from O_EXCL, which CREATE_NEW alone sets.
        if (err == EEXIST) {
            return fail_with(ERROR_FILE_EXISTS, INVALID_HANDLE_VALUE);
        }
        return fail_with(err == ENOENT ? missing_file_error(*host) : error_from_errno(err),
                         INVALID_HANDLE_VALUE);
    }
    // From here the FileObject owns fd: each early return below closes it through the destructor,
    // so none may close it by hand.
    auto file = std::make_shared<FileObject>(fd, reads, writes);
    if (markers && !take_share_markers(fd, reads, writes, dwShareMode)) {
        return INVALID_HANDLE_VALUE;
    }
    // Truncation waits until the share check has passed: a refused open
    // must leave another opener's data alone.
    bool truncate = dwCreationDisposition == TRUNCATE_EXISTING ||
                    (dwCreationDisposition == CREATE_ALWAYS && existed);
    if (truncate && ::ftruncate(fd, 0) != 0) {
        return fail_with(error_from_errno(errno), INVALID_HANDLE_VALUE);
    }
    HANDLE handle = HandleTable::instance().add(std::move(file));
    if (handle == nullptr) {
        return fail_with(ERROR_TOO_MANY_OPEN_FILES, INVALID_HANDLE_VALUE);
    }
    bool reports_existing =
        existed && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS);
    // A successful open may still leave ERROR_ALREADY_EXISTS, so callers must judge success by the
    // handle. OPEN_EXISTING reports ERROR_SUCCESS, as finding the file is what was asked.
    SetLastError(reports_existing ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

// Reads at the descriptor's current position and moves it on. The count is zeroed before any
// check, so a refused call does not leave an old value behind.
extern "C" BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                         LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = 0;
    }
    auto file = file_of(hFile);
    if (!file) {
        return FALSE;
    }
    // Overlapped calls are not supported. A null buffer is accepted for a request of zero bytes,
    // which then succeeds without reading.
    if (lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToRead > 0)) {
        return fail_with(ERROR_INVALID_PARAMETER, FALSE);
    }
    if (!file->can_read()) {
        return fail_with(ERROR_ACCESS_DENIED, FALSE);
    }
    auto* out = static_cast<unsigned char*>(lpBuffer);
    DWORD done = 0;
    // One read may return less than asked, so the loop goes on until the request is full or the
    // file ends. With 10 bytes left and 16 wanted, the first read gives 10, the next gives 0, and
    // the call succeeds with a count of 10.
    while (done < nNumberOfBytesToRead) {
        ssize_t n = ::read(file->fd(), out + done, nNumberOfBytesToRead - done);
        // Interrupted by a signal before any data came; the read is simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Bytes read before the error are in the buffer and have moved the position, so they
            // are counted even though the call fails.
            if (lpNumberOfBytesRead != nullptr) {
                *lpNumberOfBytesRead = done;
            }
            return fail_with(errno == EIO ? ERROR_READ_FAULT : error_from_errno(errno), FALSE);
        }
        if (n == 0) {
            break;  // end of file: success with fewer bytes
        }
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = done;
    }
    return TRUE;
}

// Mirrors ReadFile, but a short count is a failure here: the result is TRUE only when every byte
// was taken by the host.
extern "C" BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                          LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesWritten != nullptr) {
        *lpNumberOfBytesWritten = 0;
    }
    auto file = file_of(hFile);
    if (!file) {
        return FALSE;
    }
    if (lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToWrite > 0)) {
        return fail_with(ERROR_INVALID_PARAMETER, FALSE);
    }
    if (!file->can_write()) {
        return fail_with(ERROR_ACCESS_DENIED, FALSE);
    }
    DWORD wanted = nNumberOfBytesToWrite;
    // Carries an injected fault or a real error to the end, so that the count is filled in before
    // the call fails.
    DWORD fault_error = ERROR_SUCCESS;
    if (auto fault = FaultInjection::next(FaultOp::Write)) {
        fault_error = *fault == FaultKind::DiskFull ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
        // A simulated full disk takes the first half and then fails: of 10 bytes, 5 are really
        // written. Any other fault writes nothing.
        wanted = *fault == FaultKind::DiskFull ? wanted / 2 : 0;
    }
    auto* in = static_cast<const unsigned char*>(lpBuffer);
    DWORD done = 0;
    while (done < wanted) {
        ssize_t n = ::write(file->fd(), in + done, wanted - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write that returns 0 counts as a fault too, as retrying it could loop forever.
        if (n <= 0) {
            // A real error replaces an injected one.
            fault_error = n < 0 && errno != EIO ? error_from_errno(errno) : ERROR_WRITE_FAULT;
            break;
        }
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesWritten != nullptr) {
        *lpNumberOfBytesWritten = done;
    }
    return fault_error == ERROR_SUCCESS ? TRUE : fail_with(fault_error, FALSE);
}

// Computes the absolute target in 64 bits, checks it, and moves the descriptor once at the end, so
// a refused request leaves the position alone.
extern "C" DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                                DWORD dwMoveMethod) {
    auto file = file_of(hFile);
    if (!file) {
        return INVALID_SET_FILE_POINTER;
    }
    int64_t distance = lDistanceToMove;
    if (lpDistanceToMoveHigh != nullptr) {
        // With a high part given, the low part is the unsigned lower half of one 64-bit number. A
        // low part of -1 with high 0 means 4294967295 bytes forward; with high -1 it means one
        // byte back. Without a high part the low part keeps its own sign.
        distance = static_cast<int64_t>((static_cast<uint64_t>(*lpDistanceToMoveHigh) << 32) |
                                        static_cast<DWORD>(lDistanceToMove));
    }
    int64_t origin;
    switch (dwMoveMethod) {
        case FILE_BEGIN:
            origin = 0;
            break;
        case FILE_CURRENT:
            // A seek by zero just reports the current position.
            origin = ::lseek(file->fd(), 0, SEEK_CUR);
            break;
        case FILE_END: {
            struct stat st;
            // Takes the size from fstat rather than seeking to the end, which would move the
            // position before the checks below.
            origin = ::fstat(file->fd(), &st) == 0 ? st.st_size : -1;
            break;
        }
        default:
            return fail_with(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    }
    // A negative origin means that lseek or fstat failed, and errno still holds its reason.
    if (origin < 0) {
        return fail_with(error_from_errno(errno), INVALID_SET_FILE_POINTER);
    }
    // The first test catches a target before the start of the file: origin 10 with distance -11
    // gives -1. The second compares by subtraction, because adding first could overflow. Both
    // cases report the same error.
    if ((distance < 0 && origin + distance < 0) ||
        (distance > 0 && origin > INT64_MAX - distance)) {
        return fail_with(ERROR_NEGATIVE_SEEK, INVALID_SET_FILE_POINTER);
    }
    // Positions past the end are accepted; the seek alone does not grow the file.
    int64_t position = ::lseek(file->fd(), origin + distance, SEEK_SET);
    if (position < 0) {
        return fail_with(error_from_errno(errno), INVALID_SET_FILE_POINTER);
    }
    if (lpDistanceToMoveHigh != nullptr) {
        *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
    }
    // Callers tell a real position 0xFFFFFFFF from a failure by the last error.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(position);
}

// Returns the low half of the size and stores the high half if asked: 5368709120 bytes give high 1
// and low 1073741824. The last error is cleared on success because a low half of 0xFFFFFFFF equals
// INVALID_FILE_SIZE.
extern "C" DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    auto file = file_of(hFile);
    struct stat st;
    if (!file) {
        return INVALID_FILE_SIZE;
    }
    if (::fstat(file->fd(), &st) != 0) {
        return fail_with(error_from_errno(errno), INVALID_FILE_SIZE);
    }
    uint64_t size = static_cast<uint64_t>(st.st_size);
    if (lpFileSizeHigh != nullptr) {
        *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

// Makes the current position the end of the file. Before the old end this cuts the file; beyond it
// the file grows and the gap reads as zeros. The position itself does not move.
extern "C" BOOL SetEndOfFile(HANDLE hFile) {
    auto file = file_of(hFile);
    if (!file) {
        return FALSE;
    }
    if (!file->can_write()) {
        return fail_with(ERROR_ACCESS_DENIED, FALSE);
    }
    off_t position = ::lseek(file->fd(), 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(file->fd(), position) != 0) {
        return fail_with(error_from_errno(errno), FALSE);
    }
    return TRUE;
}

// WriteFile returns once the host has taken the data; this call waits until fsync has pushed it to
// the disk. It needs a handle opened for writing.
extern "C" BOOL FlushFileBuffers(HANDLE hFile) {
    auto file = file_of(hFile);
    if (!file) {
        return FALSE;
    }
    if (!file->can_write()) {
        return fail_with(ERROR_ACCESS_DENIED, FALSE);
    }
    // An injected fault returns before fsync, so the data written so far remains in the file
    // without being forced out.
    if (auto fault = FaultInjection::next(FaultOp::Flush)) {
        return fail_with(*fault == FaultKind::DiskFull ? ERROR_DISK_FULL : ERROR_WRITE_FAULT,
                         FALSE);
    }
    if (::fsync(file->fd()) != 0) {
        return fail_with(errno == EIO ? ERROR_WRITE_FAULT : error_from_errno(errno), FALSE);
    }
    return TRUE;
}
