// The registry calls. A key handle remembers its root and the path of names
// that leads to it, not a node: the tree is read again whenever another
// process changed the file, and a key that another process deleted makes
// the calls on its handle fail with ERROR_KEY_DELETED. Access rights are
// accepted and not enforced, as on the device.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Device.h"
#include "HandleTable.h"
#include "RegistryStore.h"
#include "win/base.h"

using namespace tess::platform;
using tess::device::Device;

namespace {

class RegistryKeyObject : public HandleObject {
  public:
    static constexpr HandleKind kKind = HandleKind::RegistryKey;
    RegistryKeyObject(size_t root_index, std::vector<std::u16string> names, uint64_t boot_count)
        : HandleObject(kKind), root(root_index), path(std::move(names)), boot(boot_count) {}
    // Root and path are fixed at construction, so calls on several threads can read them without a
    // lock.
    const size_t root;
    const std::vector<std::u16string> path;
    const uint64_t boot;  // the device this key belongs to
};

// An empty path stands for the root itself.
struct KeyPath {
    size_t root = 0;
    std::vector<std::u16string> path;
};

// Accepts two sorts of handle. The predefined roots are consecutive values starting at
// HKEY_CLASSES_ROOT, and the distance from it is the root index: the value two above it gives root
// 2. Anything else must be a key object in the handle table.
std::optional<KeyPath> key_path_of(HKEY key) {
    auto value = reinterpret_cast<ULONG_PTR>(key);
    auto first = reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT);
    if (value >= first && value < first + kRegistryRoots) {
        return KeyPath{value - first, {}};
    }
    auto object = HandleTable::instance().get<RegistryKeyObject>(key);
    // A key opened under another boot count is refused as an invalid handle, even though its
    // object is still in the table.
    if (!object || object->boot != Device::boot_count()) {
        return std::nullopt;
    }
    return KeyPath{object->root, object->path};
}

// Appends the names of `subkey` ("a\b\c") to `path`; empty names between
// separators are passed over.
LONG append_subkey(LPCWSTR subkey, std::vector<std::u16string>& path) {
    if (subkey == nullptr) {
        return ERROR_SUCCESS;
    }
    // A name is stored when its separator or the final terminator is reached, so "\a\\b\" yields
    // just "a" and "b".
    std::u16string name;
    for (const WCHAR* p = subkey;; ++p) {
        if (*p == u'\\' || *p == 0) {
            if (!name.empty()) {
                path.push_back(std::move(name));
                // A moved-from string has no guaranteed content, so it is emptied before the next
                // name is gathered.
                name.clear();
            }
            if (*p == 0) {
                break;
            }
            continue;
        }
        // Tested before each character is added: a name may reach kMaxKeyNameLength exactly, and
        // no further name may start once the path is kMaxKeyDepth long. On failure `path` may
        // already hold some of the new names, so callers must drop it.
        if (name.size() >= kMaxKeyNameLength || path.size() >= kMaxKeyDepth) {
            return ERROR_INVALID_PARAMETER;
        }
        name += *p;
    }
    return path.size() > kMaxKeyDepth ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

// A null name and an empty one both give the empty value name. No result means the name is too
// long to be stored; each caller picks its own error for that.
std::optional<std::u16string> value_name_of(LPCWSTR name) {
    std::u16string out;
    for (const WCHAR* p = name; p != nullptr && *p != 0; ++p) {
        if (out.size() >= kMaxValueNameLength) {
            return std::nullopt;
        }
        out += *p;
    }
    return out;
}

// Gives null when the table takes no more handles, which the callers report as
// ERROR_NOT_ENOUGH_MEMORY.
HKEY new_handle(const KeyPath& key) {
    auto object = std::make_shared<RegistryKeyObject>(key.root, key.path, Device::boot_count());
    return static_cast<HKEY>(HandleTable::instance().add(std::move(object)));
}

// The node belongs to the tree, so callers use it only inside the store callback that handed them
// that tree.
RegistryKey* find(RegistryTree& tree, const KeyPath& key) {
    return tree.roots[key.root].find(key.path);
}
const RegistryKey* find(const RegistryTree& tree, const KeyPath& key) {
    return const_cast<RegistryTree&>(tree).roots[key.root].find(key.path);
}

// Copies `text` and its terminator into a caller's buffer of *size units.
LONG copy_name(const std::u16string& text, LPWSTR out, LPDWORD size) {
    if (out == nullptr || size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    // The size includes the terminator on the way in and leaves it out on the way back: "abc"
    // needs *size of at least 4 and sets it to 3. When the buffer is too small, *size stays
    // unchanged, unlike in copy_data.
    if (text.size() >= *size) {
        return ERROR_MORE_DATA;
    }
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = 0;
    *size = static_cast<DWORD>(text.size());
    return ERROR_SUCCESS;
}

// The data of a value into a caller's buffer, with the platform's size rules:
// no buffer asks for the size; a small buffer gets ERROR_MORE_DATA and the size.
LONG copy_data(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (data != nullptr && size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    if (type != nullptr) {
        *type = value.type;
    }
    // Without a size pointer there is no buffer either, so this call only asks for the type.
    if (size == nullptr) {
        return ERROR_SUCCESS;
    }
    DWORD needed = static_cast<DWORD>(value.data.size());
    // The caller's room must be saved before *size is overwritten with the size needed. For 8
    // bytes of data and room for 4, the caller gets 8 and ERROR_MORE_DATA, and no data is copied.
    DWORD room = *size;
    *size = needed;
    if (data == nullptr) {
        return ERROR_SUCCESS;
    }
    if (room < needed) {
        return ERROR_MORE_DATA;
    }
    std::copy(value.data.begin(), value.data.end(), data);
    return ERROR_SUCCESS;
}

// Runs `fn` on the key's node while the store is read, or modified; a key
// that another process deleted gives ERROR_KEY_DELETED instead.
template <class Fn>
LONG read_key(const KeyPath& key, Fn&& fn) {
    return RegistryStore::instance().read([&](const RegistryTree& tree) -> LONG {
        const RegistryKey* node = find(tree, key);
        return node == nullptr ? ERROR_KEY_DELETED : fn(*node);
    });
}

template <class Fn>
LONG modify_key(const KeyPath& key, Fn&& fn) {
    // `fn` reports through `changed` whether it altered the node; it is not run at all when the
    // key is gone.
    return RegistryStore::instance().modify([&](RegistryTree& tree, bool& changed) -> LONG {
        RegistryKey* node = find(tree, key);
        return node == nullptr ? ERROR_KEY_DELETED : fn(*node, changed);
    });
}

// The key a create or open starts from and the key it names below it.
struct KeyRequest {
    // `base` is the key behind the handle and `target` is that path with the subkey's names added,
    // so target always begins with base. Keeping both lets a deleted base be told from a target
    // that was never there.
    KeyPath base;
    KeyPath target;
};

// The result is set to null before the handle is examined, so the caller holds no stale key after
// a later failure.
LONG resolve_request(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult, KeyRequest& request) {
    if (phkResult == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *phkResult = nullptr;
    auto key = key_path_of(hKey);
    if (!key) {
        return ERROR_INVALID_HANDLE;
    }
    request.base = *key;
    request.target = *key;
    return append_subkey(lpSubKey, request.target.path);
}

// ERROR_SUCCESS when the target exists, ERROR_FILE_NOT_FOUND when it does
// not, ERROR_KEY_DELETED when its base is gone. Takes no write lock.
LONG look_up(const KeyRequest& request) {
    return RegistryStore::instance().read([&](const RegistryTree& tree) -> LONG {
        // The base has to be checked first: when it is gone the target is gone as well, and would
        // otherwise be reported as merely not found.
        if (find(tree, request.base) == nullptr) {
            return ERROR_KEY_DELETED;
        }
        return find(tree, request.target) != nullptr ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

}  // namespace

extern "C" LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM,
                                LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
    KeyRequest request;
    if (LONG status = resolve_request(hKey, lpSubKey, phkResult, request);
        status != ERROR_SUCCESS) {
        return status;
    }
    const KeyPath& base = request.base;
    const KeyPath& target = request.target;
    // Opening an existing key needs no write lock and writes nothing.
    LONG status = look_up(request);
    DWORD disposition = REG_OPENED_EXISTING_KEY;
    if (status == ERROR_FILE_NOT_FOUND) {
        // The lock was released after look_up, so the base is searched again here and may now give
        // ERROR_KEY_DELETED. Another process may also have created the target meanwhile; then
        // nothing is added and the disposition stays REG_OPENED_EXISTING_KEY.
        status = modify_key(base, [&](RegistryKey& base_node, bool& changed) -> LONG {
            RegistryKey* node = &base_node;
            // Starts behind the names of the base and creates every missing level: base "A" with
            // target "A\B\C" adds B and then C. One new level is enough for REG_CREATED_NEW_KEY.
            for (size_t i = base.path.size(); i < target.path.size(); ++i) {
                bool created = false;
                node = &node->add_child(target.path[i], &created);
                if (created) {
                    changed = true;
                    disposition = REG_CREATED_NEW_KEY;
                }
            }
            return ERROR_SUCCESS;
        });
    }
    if (status != ERROR_SUCCESS) {
        return status;
    }
    *phkResult = new_handle(target);
    if (*phkResult == nullptr) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    if (lpdwDisposition != nullptr) {
        *lpdwDisposition = disposition;
    }
    return ERROR_SUCCESS;
}

// A null or empty subkey makes the target equal to the base, which gives a second, independent
// handle to the same key.
extern "C" LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
    KeyRequest request;
    if (LONG status = resolve_request(hKey, lpSubKey, phkResult, request);
        status != ERROR_SUCCESS) {
        return status;
    }
    const KeyPath& target = request.target;
    LONG status = look_up(request);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    *phkResult = new_handle(target);
    return *phkResult != nullptr ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

extern "C" LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType,
                                 LPBYTE lpData, LPDWORD lpcbData) {
    auto key = key_path_of(hKey);
    auto name = value_name_of(lpValueName);
    if (!key) {
        return ERROR_INVALID_HANDLE;
    }
    // RegSetValueExW refuses a name this long, so no such value can exist and "not found" is the
    // fitting answer.
    if (!name) {
        return ERROR_FILE_NOT_FOUND;
    }
    return read_key(*key, [&](const RegistryKey& node) -> LONG {
        const RegistryValue* value = node.value(*name);
        return value == nullptr ? ERROR_FILE_NOT_FOUND
                                : copy_data(*value, lpType, lpData, lpcbData);
    });
}

extern "C" LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType,
                               const BYTE* lpData, DWORD cbData) {
    auto key = key_path_of(hKey);
    auto name = value_name_of(lpValueName);
    if (!key) {
        return ERROR_INVALID_HANDLE;
    }
    // Null data is accepted with a count of 0 and stores an empty value.
    if (!name || (lpData == nullptr && cbData > 0) || cbData > kMaxValueSize) {
        return ERROR_INVALID_PARAMETER;
    }
    RegistryValue value{std::move(*name), dwType, std::vector<uint8_t>(lpData, lpData + cbData)};
    return modify_key(*key, [&](RegistryKey& node, bool& changed) -> LONG {
        // The value is moved into the node, so this callback is good for a single run.
        changed = node.set_value(std::move(value));
        return ERROR_SUCCESS;
    });
}

extern "C" LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
    auto key = key_path_of(hKey);
    auto name = value_name_of(lpValueName);
    if (!key) {
        return ERROR_INVALID_HANDLE;
    }
    if (!name) {
        return ERROR_FILE_NOT_FOUND;
    }
    return modify_key(*key, [&](RegistryKey& node, bool& changed) -> LONG {
        changed = node.remove_value(*name);
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

// Deletes the key with everything below it, as the device does.
extern "C" LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
    auto key = key_path_of(hKey);
    if (!key) {
        return ERROR_INVALID_HANDLE;
    }
    // With a null or empty subkey the target is the key of the handle itself, and that key is
    // deleted. Its handle stays in the table until RegCloseKey.
    KeyPath target = *key;
    if (LONG status = append_subkey(lpSubKey, target.path); status != ERROR_SUCCESS) {
        return status;
    }
    if (target.path.empty()) {
        return ERROR_ACCESS_DENIED;  // a root cannot be deleted
    }
    return RegistryStore::instance().modify([&](RegistryTree& tree, bool& changed) -> LONG {
        if (find(tree, *key) == nullptr) {
            return ERROR_KEY_DELETED;
        }
        // A child is removed through its parent, so the last name is split off. A missing parent
        // and a missing child both give ERROR_FILE_NOT_FOUND.
        KeyPath parent = target;
        parent.path.pop_back();
        RegistryKey* node = find(tree, parent);
        changed = node != nullptr && node->remove_child(target.path.back());
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

extern "C" LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD,
                              LPWSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime) {
    auto key = key_path_of(hKey);
    if (!key) {
        return ERROR_INVALID_HANDLE;
    }
    return read_key(*key, [&](const RegistryKey& node) -> LONG {
        // The index is a position among the children as they are at this call, so adding or
        // deleting keys during an enumeration can shift it.
        if (dwIndex >= node.children().size()) {
            return ERROR_NO_MORE_ITEMS;
        }
        auto it = std::next(node.children().begin(), dwIndex);
        LONG status = copy_name(it->second->name(), lpName, lpcchName);
        // The class is always reported as empty, yet its buffer needs room for the terminator: a
        // size of 0 gives ERROR_MORE_DATA.
        if (status == ERROR_SUCCESS && lpClass != nullptr && lpcchClass != nullptr) {
            status = copy_name(u"", lpClass, lpcchClass);
        }
        // No write time is reported; the field is zeroed even when copying a name failed.
        if (lpftLastWriteTime != nullptr) {
            *lpftLastWriteTime = FILETIME{0, 0};
        }
        return status;
    });
}

extern "C" LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                              LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    auto key = key_path_of(hKey);
    if (!key) {
        return ERROR_INVALID_HANDLE;
    }
    return read_key(*key, [&](const RegistryKey& node) -> LONG {
        if (dwIndex >= node.values().size()) {
            return ERROR_NO_MORE_ITEMS;
        }
        const RegistryValue& value = node.values()[dwIndex];
        LONG status = copy_name(value.name, lpValueName, lpcchValueName);
        // When the data does not fit, the name has already been copied and its size replaced by
        // the length without terminator. A caller must restore that size before trying again, or
        // the name itself no longer fits.
        return status != ERROR_SUCCESS ? status : copy_data(value, lpType, lpData, lpcbData);
    });
}

extern "C" LONG RegFlushKey(HKEY hKey) {
    // Every change is on the disk before the call that made it returns.
    return key_path_of(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

extern "C" LONG RegCloseKey(HKEY hKey) {
    // The predefined roots are not in the handle table; closing one succeeds and does nothing.
    if (auto value = reinterpret_cast<ULONG_PTR>(hKey),
        first = reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT);
        value >= first && value < first + kRegistryRoots) {
        return ERROR_SUCCESS;
    }
    // The boot count is not checked here, so a key from an earlier boot can still be closed.
    return HandleTable::instance().remove(hKey, HandleKind::RegistryKey) ? ERROR_SUCCESS
                                                                         : ERROR_INVALID_HANDLE;
}
