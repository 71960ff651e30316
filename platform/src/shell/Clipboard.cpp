// The device's clipboard. Its content lies in a file of the device root
// (".system/clipboard"), so every process of the device sees one clipboard;
// whoever has it open holds an flock on ".system/clipboard.lock", which is
// how a second opener, in this process or another, is refused. The kernel
// drops the lock of a process that dies, so a killed program never leaves
// the clipboard shut.
//
// The file is a list of records (format, size, bytes) after a magic word.
// It is written whole to a temporary file and renamed, so a reader sees the
// old or the new content, never half of one; a damaged file reads as an
// empty clipboard. Handles given and handed out are local memory owned by
// the clipboard of this process until it is emptied or closed.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Device.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kMagic = 0x50494C43;  // "CLIP"
// More than any text a person copies on a handheld; a larger file is damage.
constexpr uint64_t kMaxBytes = 16u << 20;

using Records = std::map<UINT, std::vector<char>>;

struct State {
    std::mutex mutex;
    int lock_fd = -1;  // flock'd while open
    HWND owner = nullptr;
    std::map<UINT, HANDLE> handles;  // owned by the clipboard until empty or close
};

State& state() {
    static State* s = new State;
    return *s;
}

fs::path folder() {
    return tess::device::Device::root() / ".system";
}

void free_handles(State& s) {
    for (auto& [format, handle] : s.handles) {
        LocalFree(handle);
    }
    s.handles.clear();
}

bool read_u32(std::istream& in, uint32_t& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

// Whatever cannot be read as a whole list of records is an empty clipboard.
Records read_records() {
    std::ifstream in(folder() / "clipboard", std::ios::binary);
    Records records;
    uint32_t magic = 0, count = 0;
    if (!in || !read_u32(in, magic) || magic != kMagic || !read_u32(in, count)) {
        return {};
    }
    uint64_t total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t format = 0, size = 0;
        if (!read_u32(in, format) || !read_u32(in, size)) {
            return {};
        }
        total += size;
        if (total > kMaxBytes) {
            return {};
        }
        std::vector<char> bytes(size);
        if (size != 0 && !in.read(bytes.data(), size)) {
            return {};
        }
        records[format] = std::move(bytes);
    }
    return records;
}

bool write_u32(std::ostream& out, uint32_t value) {
    return static_cast<bool>(out.write(reinterpret_cast<const char*>(&value), sizeof value));
}

bool write_records(const Records& records) {
    fs::path temp = folder() / "clipboard.new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        bool ok =
            out && write_u32(out, kMagic) && write_u32(out, static_cast<uint32_t>(records.size()));
        for (const auto& [format, bytes] : records) {
            ok = ok && write_u32(out, format) &&
                 write_u32(out, static_cast<uint32_t>(bytes.size())) &&
                 out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        out.flush();
        if (!ok || !out) {
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, folder() / "clipboard", ec);
    return !ec;
}

// The caller holds the state's mutex.
bool is_open(const State& s) {
    return s.lock_fd >= 0;
}

// The check every call but the opening one starts with: true when the
// clipboard is open, else false with the error the caller is to report.
// The caller holds the state's mutex.
bool require_open(const State& s) {
    if (is_open(s)) {
        return true;
    }
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

}  // namespace

extern "C" {

BOOL WINAPI OpenClipboard(HWND hWndNewOwner) {
    State& s = state();
    std::lock_guard guard(s.mutex);
    if (is_open(s)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!tess::device::Device::ensure_booted()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::error_code ec;
    fs::create_directories(folder(), ec);
    int fd = ::open((folder() / "clipboard.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);  // another process has it open
        return FALSE;
    }
    s.lock_fd = fd;
    s.owner = hWndNewOwner;
    return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
    State& s = state();
    std::lock_guard guard(s.mutex);
    if (!require_open(s)) {
        return FALSE;
    }
    free_handles(s);
    ::flock(s.lock_fd, LOCK_UN);
    ::close(s.lock_fd);
    s.lock_fd = -1;
    s.owner = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
    State& s = state();
    std::lock_guard guard(s.mutex);
    if (!require_open(s)) {
        return FALSE;
    }
    free_handles(s);
    if (!write_records({})) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem) {
    State& s = state();
    std::lock_guard guard(s.mutex);
    if (!require_open(s)) {
        return nullptr;
    }
    SIZE_T size = hMem != nullptr ? LocalSize(hMem) : 0;
    if (hMem == nullptr || (size == 0 && GetLastError() == ERROR_INVALID_HANDLE) ||
        size > kMaxBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Records records = read_records();
    const char* bytes = static_cast<const char*>(hMem);
    records[uFormat].assign(bytes, bytes + size);
    if (!write_records(records)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // The clipboard now owns the block; a block given for the format before
    // goes, unless it is the same one.
    auto it = s.handles.find(uFormat);
    if (it != s.handles.end() && it->second != hMem) {
        LocalFree(it->second);
    }
    s.handles[uFormat] = hMem;
    return hMem;
}

HANDLE WINAPI GetClipboardData(UINT uFormat) {
    State& s = state();
    std::lock_guard guard(s.mutex);
    if (!require_open(s)) {
        return nullptr;
    }
    if (auto it = s.handles.find(uFormat); it != s.handles.end()) {
        return it->second;
    }
    Records records = read_records();
    auto found = records.find(uFormat);
    if (found == records.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HANDLE copy = LocalAlloc(LMEM_FIXED, found->second.size());
    if (copy == nullptr) {
        return nullptr;
    }
    if (!found->second.empty()) {
        std::memcpy(copy, found->second.data(), found->second.size());
    }
    s.handles[uFormat] = copy;
    return copy;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    return read_records().count(format) != 0 ? TRUE : FALSE;
}

}  // extern "C"
