/*
 * Wraps one platform handle whose value doubles as the open flag: INVALID_HANDLE_VALUE means
 * closed, and the operations check for it before using the handle, so calls on a closed file give
 * 0 or false. Reads, writes, skips and seeks share the handle's single position, which the
 * platform keeps. Opening again or destroying the object releases the old handle.
 */
#include "common/text_files/File.h"

#include "common/paths/ExpandPath.h"

namespace tess {

File::~File() {
    close();
}

void File::close() {
    if (is_open()) {
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
}

// The old handle goes first, so a failed open leaves the object closed rather than still on the
// previous file.
bool File::open(const std::u16string& path, FileMode mode) {
    close();
    DWORD access = GENERIC_READ | GENERIC_WRITE;
    DWORD creation = OPEN_ALWAYS;
    switch (mode) {
        case FileMode::Read:
            access = GENERIC_READ;
            creation = OPEN_EXISTING;
            break;
        case FileMode::Write:
            access = GENERIC_WRITE;
            creation = CREATE_ALWAYS;
            break;
        case FileMode::Append:
            access = GENERIC_WRITE;
            creation = OPEN_ALWAYS;
            break;
        default:
            break;
    }
    std::u16string device_path = expand_path(path);
    handle_ = CreateFileW(device_path.c_str(), access, FILE_SHARE_READ, nullptr, creation,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr);
    // Append moves to the end only once, here; a later seek or skip changes where writes land. If
    // the move fails the file is closed, because writing from position 0 would overwrite its
    // start.
    if (is_open() && mode == FileMode::Append &&
        SetFilePointer(handle_, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER) {
        close();
    }
    return is_open();
}

uint32_t File::read(void* buffer, uint32_t count) {
    DWORD done = 0;
    if (count == 0 || !is_open() || !ReadFile(handle_, buffer, count, &done, nullptr)) {
        return 0;
    }
    return done;
}

uint32_t File::write(const void* buffer, uint32_t count) {
    DWORD done = 0;
    if (count == 0 || !is_open() || !WriteFile(handle_, buffer, count, &done, nullptr)) {
        return 0;
    }
    return done;
}

int32_t File::skip(int32_t count) {
    if (count == 0 || !is_open()) {
        return 0;
    }
    DWORD before = SetFilePointer(handle_, 0, nullptr, FILE_CURRENT);
    if (before == INVALID_SET_FILE_POINTER) {
        return 0;
    }
    DWORD after = SetFilePointer(handle_, count, nullptr, FILE_CURRENT);
    if (after == INVALID_SET_FILE_POINTER) {
        return 0;
    }
    // The unsigned difference wraps and the cast makes it a signed distance: moving from 10 to 4
    // gives 0xFFFFFFFA, which is -6.
    return static_cast<int32_t>(after - before);
}

uint32_t File::size() const {
    if (!is_open()) {
        return 0;
    }
    DWORD size = GetFileSize(handle_, nullptr);
    return size == INVALID_FILE_SIZE ? 0 : size;
}

uint64_t File::full_size() const {
    if (!is_open()) {
        return 0;
    }
    DWORD high = 0;
    DWORD low = GetFileSize(handle_, &high);
    // INVALID_FILE_SIZE is also a possible low half, as for a file of 0xFFFFFFFF bytes, so the
    // last error has to tell failure from size.
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) {
        return 0;
    }
    return (uint64_t{high} << 32) | low;
}

bool File::seek(uint32_t position) {
    if (!is_open()) {
        return false;
    }
    // Positions past 2 GiB do not fit the distance; settings files never
    // come near that.
    if (position > 0x7FFFFFFFu) {
        return false;
    }
    return SetFilePointer(handle_, static_cast<LONG>(position), nullptr, FILE_BEGIN) !=
           INVALID_SET_FILE_POINTER;
}

uint32_t File::tell() const {
    if (!is_open()) {
        return 0;
    }
    DWORD position = SetFilePointer(handle_, 0, nullptr, FILE_CURRENT);
    return position == INVALID_SET_FILE_POINTER ? 0 : position;
}

bool File::flush() {
    return is_open() && FlushFileBuffers(handle_);
}

}  // namespace tess
