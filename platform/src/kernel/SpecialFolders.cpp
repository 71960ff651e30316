/*
 * Maps CSIDL numbers to fixed device paths and hands them out as strings or as item lists. Both
 * shell lookups go through special_folder_path, which scans the same table that
 * create_standard_folders walks. SHGetSpecialFolderLocation packs a path into a tagged block that
 * SHGetPathFromIDListW unpacks and ILFree releases, so the packing and unpacking code must agree
 * on the layout.
 */
#include "SpecialFolders.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

#include "Device.h"
#include "win/base.h"
#include "win/shell.h"

namespace tess::platform {

namespace {

struct Folder {
    int csidl;
    const char16_t* path;
};

constexpr Folder kFolders[] = {
    {CSIDL_PROGRAMS, u"\\Windows\\Start Menu\\Programs"},
    {CSIDL_PERSONAL, u"\\My Documents"},
    {CSIDL_STARTUP, u"\\Windows\\StartUp"},
    {CSIDL_STARTMENU, u"\\Windows\\Start Menu"},
    {CSIDL_WINDOWS, u"\\Windows"},
    {CSIDL_PROGRAM_FILES, u"\\Program Files"},
};

// Every device has a folder for temporary files; the log lives there.
constexpr const char16_t* kTemp = u"\\Temp";

// create_directories returns false for a folder that already exists, so the is_directory test
// turns that case into success.
bool create(std::u16string_view device_path) {
    auto host = device::Device::host_path(device_path);
    std::error_code ec;
    return host && (std::filesystem::create_directories(*host, ec) ||
                    std::filesystem::is_directory(*host, ec));
}

// An item list holds one item: a tag and the device path, then the zero
// that ends every item list.
constexpr BYTE kTag[4] = {'T', 'S', 'F', '1'};

}  // namespace

std::optional<std::u16string> special_folder_path(int csidl) {
    for (const Folder& folder : kFolders) {
        if (folder.csidl == csidl) {
            return folder.path;
        }
    }
    return std::nullopt;
}

void create_standard_folders() {
    for (const Folder& folder : kFolders) {
        create(folder.path);
    }
    create(kTemp);
}

}  // namespace tess::platform

using namespace tess::platform;

// No buffer length is passed, so the caller must provide room for the path and its zero; the
// longest path in the table needs 29 units.
extern "C" BOOL SHGetSpecialFolderPathW(HWND, LPWSTR lpszPath, int nFolder, BOOL fCreate) {
    auto path = special_folder_path(nFolder);
    if (lpszPath == nullptr || !path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (fCreate && !create(*path)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::copy(path->begin(), path->end(), lpszPath);
    lpszPath[path->size()] = 0;
    return TRUE;
}

extern "C" HRESULT SHGetSpecialFolderLocation(HWND, int nFolder, LPITEMIDLIST* ppidl) {
    if (ppidl == nullptr) {
        return E_INVALIDARG;
    }
    *ppidl = nullptr;
    auto path = special_folder_path(nFolder);
    if (!path) {
        return E_INVALIDARG;
    }
    // The size counts its own two bytes but not the ending zero: "\Windows" gives 2 + 4 + 16 = 22,
    // in a block of 24 bytes. LPTR clears the block, so that zero is already in place.
    size_t item = sizeof(USHORT) + sizeof kTag + path->size() * sizeof(char16_t);
    auto* block = static_cast<BYTE*>(LocalAlloc(LPTR, item + sizeof(USHORT)));
    if (block == nullptr) {
        return E_OUTOFMEMORY;
    }
    auto size = static_cast<USHORT>(item);
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + sizeof size, kTag, sizeof kTag);
    std::memcpy(block + sizeof size + sizeof kTag, path->data(), path->size() * sizeof(char16_t));
    *ppidl = reinterpret_cast<LPITEMIDLIST>(block);
    return S_OK;
}

extern "C" BOOL SHGetPathFromIDListW(LPCITEMIDLIST pidl, LPWSTR pszPath) {
    if (pidl == nullptr || pszPath == nullptr) {
        return FALSE;
    }
    const auto* block = reinterpret_cast<const BYTE*>(pidl);
    USHORT size;
    std::memcpy(&size, block, sizeof size);
    size_t header = sizeof size + sizeof kTag;
    // Undoes the packing: 22 - 6 = 16 bytes, or 8 units. A size below the header gives 0 instead
    // of wrapping round.
    size_t units = size >= header ? (size - header) / sizeof(char16_t) : 0;
    // The size is tested first, so the tag of a shorter item, such as an empty list, is not
    // compared. Refusing MAX_PATH units keeps room for the ending zero.
    if (size < header || std::memcmp(block + sizeof size, kTag, sizeof kTag) != 0 ||
        units >= MAX_PATH) {
        pszPath[0] = 0;
        return FALSE;
    }
    std::memcpy(pszPath, block + header, units * sizeof(char16_t));
    pszPath[units] = 0;
    return TRUE;
}

extern "C" void ILFree(LPITEMIDLIST pidl) {
    LocalFree(pidl);
}
