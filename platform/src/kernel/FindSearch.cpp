// The folder search. The matching entries are read once, when the search
// starts, and handed out one by one: a search never sees half of a folder
// that changes under it. Entries come sorted by name, case folded, so that
// listings are the same on every host whatever order its file system keeps.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CaseFold.h"
#include "Device.h"
#include "DevicePath.h"
#include "FileInfo.h"
#include "HandleTable.h"
#include "HostErrors.h"
#include "Utf.h"
#include "Wildcard.h"
#include "win/base.h"

using namespace tess::platform;
namespace fs = std::filesystem;

namespace {

class FindSearchObject : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::FindSearch;
    explicit FindSearchObject(std::vector<WIN32_FIND_DATAW> entries)
        : HandleObject(kKind), entries_(std::move(entries)) {}

    // Hands out the entry at position_ and steps past it. Once the entries run out it returns
    // false and leaves `out` as it was.
    bool next(WIN32_FIND_DATAW& out) {
        if (position_ >= entries_.size()) {
            return false;
        }
        out = entries_[position_++];
        return true;
    }

  private:
    std::vector<WIN32_FIND_DATAW> entries_;
    size_t position_ = 0;
};

// False means the entry is to be skipped. The limit is `>=` because MAX_PATH counts the
// terminator: with 260, a name may have at most 259 units.
bool fill_entry(const std::u16string& name, const struct stat& st, WIN32_FIND_DATAW& entry) {
    if (name.size() >= MAX_PATH) {
        return false;  // a host name the device could not hold
    }
    // Clearing the whole entry supplies the terminator behind the copied name and leaves a
    // folder's size fields at zero.
    entry = {};
    entry.dwFileAttributes = attributes_of(st);
    entry.ftCreationTime = filetime_of(st.st_ctim);
    entry.ftLastAccessTime = filetime_of(st.st_atim);
    entry.ftLastWriteTime = filetime_of(st.st_mtim);
    if (!S_ISDIR(st.st_mode)) {
        uint64_t size = static_cast<uint64_t>(st.st_size);
        // The size is split into two 32-bit halves: 5368709120 bytes (0x140000000) gives a high
        // part of 1 and a low part of 0x40000000.
        entry.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        entry.nFileSizeLow = static_cast<DWORD>(size);
    }
    entry.dwOID = static_cast<DWORD>(st.st_ino);
    std::copy(name.begin(), name.end(), entry.cFileName);
    return true;
}

// An unreadable folder and a folder without a match both come back as an empty list, so the caller
// reports them alike.
std::vector<WIN32_FIND_DATAW> list(const fs::path& folder, std::u16string_view pattern,
                                   bool is_root) {
    std::vector<std::pair<std::u16string, WIN32_FIND_DATAW>> found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return {};
    }
    while (dirent* d = ::readdir(dir)) {
        std::string host_name = d->d_name;
        bool dots = host_name == "." || host_name == "..";
        // The root has no parent on the device, and its ".." would describe a host folder outside
        // the device's tree.
        if (dots && is_root) {
            continue;
        }
        std::u16string name = from_utf8(host_name);
        struct stat st;
        WIN32_FIND_DATAW entry;
        // The pattern is tested first, so that only matching names cost a stat. stat follows
        // links: the entry describes the link's target, and a dangling link or a file removed
        // since readdir is left out.
        if (!wildcard_match(pattern, name) || ::stat((folder / host_name).c_str(), &st) != 0 ||
            !fill_entry(name, st, entry)) {
            continue;
        }
        // "." and ".." lead, as they do on a host that lists them at all.
        found.emplace_back(
            dots ? std::u16string(host_name.size() == 1 ? 1 : 2, u'\0') : fold_case(name), entry);
    }
    ::closedir(dir);
    // The sort keys for "." and ".." are one and two NUL units, so "." comes first, then "..",
    // then the folded names.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WIN32_FIND_DATAW> out;
    out.reserve(found.size());
    for (auto& item : found) {
        out.push_back(item.second);
    }
    return out;
}

}  // namespace

// Splits at the last separator, and only the part behind it is a pattern: "\Docs\*.txt" searches
// "\Docs\" for "*.txt", while a bare "*.txt" searches the root.
extern "C" HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
    if (lpFileName == nullptr || lpFindFileData == nullptr) {
        return fail_with(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    std::u16string_view text(lpFileName);
    size_t slash = text.find_last_of(u"\\/");
    std::u16string_view folder =
        slash == std::u16string_view::npos ? u"\\" : text.substr(0, slash + 1);
    std::u16string_view pattern =
        slash == std::u16string_view::npos ? text : text.substr(slash + 1);
    if (has_forbidden_chars(pattern, Wildcards::Allowed)) {
        return fail_with(ERROR_INVALID_NAME, INVALID_HANDLE_VALUE);
    }
    auto host = resolve_device_path(folder);
    if (!host) {
        return INVALID_HANDLE_VALUE;
    }
    std::error_code ec;
    if (!fs::is_directory(*host, ec)) {
        return fail_with(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    }
    // Compares the folders themselves and not their spelling, so a roundabout path to the root
    // still counts as the root.
    bool is_root = fs::equivalent(*host, tess::device::Device::root(), ec);
    // A path that ends in a separator names nothing to look for and ends as ERROR_FILE_NOT_FOUND.
    auto entries =
        pattern.empty() ? std::vector<WIN32_FIND_DATAW>{} : list(*host, pattern, is_root);
    if (entries.empty()) {
        return fail_with(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
    }
    auto search = std::make_shared<FindSearchObject>(std::move(entries));
    // The list is not empty here, so this cannot fail; FindNextFileW goes on from the second
    // entry.
    search->next(*lpFindFileData);
    HANDLE handle = HandleTable::instance().add(std::move(search));
    return handle != nullptr ? handle : fail_with(ERROR_TOO_MANY_OPEN_FILES, INVALID_HANDLE_VALUE);
}

extern "C" BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
    auto search = HandleTable::instance().get<FindSearchObject>(hFindFile);
    if (!search) {
        return fail_with(ERROR_INVALID_HANDLE, FALSE);
    }
    if (lpFindFileData == nullptr) {
        return fail_with(ERROR_INVALID_PARAMETER, FALSE);
    }
    return search->next(*lpFindFileData) ? TRUE : fail_with(ERROR_NO_MORE_FILES, FALSE);
}

extern "C" BOOL FindClose(HANDLE hFindFile) {
    return HandleTable::instance().remove(hFindFile, HandleKind::FindSearch)
               ? TRUE
               : fail_with(ERROR_INVALID_HANDLE, FALSE);
}
