/*
 * Splits a one-string key path into a predefined root and a subkey, then reads a 32-bit value from
 * there. get_dword stops early if split_key_path finds no known root. It queries the value twice,
 * first to learn its type and size, then to fetch it.
 */
#include "common/log/Registry.h"

namespace tess {

namespace {

struct Root {
    std::u16string_view name;
    HKEY key;
};

}  // namespace

KeyPath split_key_path(const std::u16string& key_path) {
    const Root roots[] = {
        {u"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {u"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {u"HKEY_USERS", HKEY_USERS},
        {u"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    };
    for (const Root& root : roots) {
        if (std::u16string_view(key_path).starts_with(root.name)) {
            // Clamped so that a bare root name gives an empty subkey: "HKEY_USERS" has 10
            // characters, so start is min(10, 11) = 10.
            size_t start = std::min(key_path.size(), root.name.size() + 1);
            return KeyPath{root.key, key_path.substr(start), true};
        }
    }
    return {};
}

bool get_dword(const std::u16string& key_path, const std::u16string& value_name, DWORD& out) {
    KeyPath path = split_key_path(key_path);
    if (!path.ok) {
        return false;
    }
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(path.root, path.subkey.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
        return false;
    }
    bool ok = false;
    BYTE probe = 0;
    DWORD type = 0;
    DWORD size = sizeof probe;
    // One byte is too small for a DWORD, so ERROR_MORE_DATA is the expected answer, with size set
    // to the 4 bytes needed.
    if (RegQueryValueExW(key, value_name.c_str(), nullptr, &type, &probe, &size) ==
            ERROR_MORE_DATA &&
        type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD value = 0;
        size = sizeof value;
        if (RegQueryValueExW(key, value_name.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS) {
            out = value;
            ok = true;
        }
    }
    RegCloseKey(key);
    return ok;
}

}  // namespace tess
