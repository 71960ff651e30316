/*
 * Writes and removes the registry entries by which COM and the panel host find the library.
 * registerServer opens or creates CLSID, puts the class key below it, then fills the three subkeys
 * from a list of values matched by position. unregisterServer walks the same list of subkeys
 * before it removes the class key.
 */
#include "input_method/lenspanel/ServerRegistration.h"

#include <string>

#include "common/paths/ExpandPath.h"

namespace tess::lenspanel {

namespace {

const char16_t* kClassKey = u"{42429695-AE04-11D0-A4F8-00AA00A749B9}";
const char16_t* kServerPath = u"%program_files%/OLMO/tessarine/lenspanel.dll";
// The order is tied to the values array in registerServer: entry i here receives values[i] there.
const char16_t* kSubKeys[] = {u"InprocServer32", u"IsSIPInputMethod", u"DefaultIcon"};

// Creates (or opens) `name` under `parent` and sets its default value;
// the key stays open in `key` for the caller to close.
bool writeKey(HKEY parent, const char16_t* name, const std::u16string& value, HKEY& key) {
    key = nullptr;
    DWORD disposition = 0;
    // The REG_SZ string here is the key's class name, not the type of its value.
    if (RegCreateKeyExW(parent, name, 0, const_cast<LPWSTR>(u"REG_SZ"), 0, KEY_WRITE, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
        key = nullptr;
        return false;
    }
    // The size counts the terminating zero.
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
    // The text 1, for example, is written as (1 + 1) * 2 = 4 bytes.
    return RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          bytes) == ERROR_SUCCESS;
}

void closeKey(HKEY& key) {
    if (key != nullptr) {
        RegCloseKey(key);
        key = nullptr;
    }
}

}  // namespace

HRESULT registerServer() {
    HKEY clsid = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_WRITE, &clsid) != ERROR_SUCCESS &&
        RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, const_cast<LPWSTR>(u"REG_SZ"), 0, KEY_WRITE,
                        nullptr, &clsid, nullptr) != ERROR_SUCCESS) {
        OutputDebugStringW(u"Failed to create the CLSID key");
        return E_FAIL;
    }
    const std::u16string server_path = expand_path(kServerPath);
    const std::u16string values[] = {server_path, u"1", server_path + u",0"};
    HKEY class_key = nullptr;
    bool ok = writeKey(clsid, kClassKey, u"Tessarine", class_key);
    // The first failure ends the loop; a subkey that opened is closed even when its value could
    // not be set.
    for (size_t i = 0; ok && i < std::size(kSubKeys); ++i) {
        HKEY sub = nullptr;
        ok = writeKey(class_key, kSubKeys[i], values[i], sub);
        closeKey(sub);
    }
    closeKey(class_key);
    closeKey(clsid);
    return ok ? S_OK : E_FAIL;
}

HRESULT unregisterServer() {
    HKEY clsid = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_WRITE, &clsid) != ERROR_SUCCESS) {
        return S_OK;
    }
    HKEY class_key = nullptr;
    if (RegOpenKeyExW(clsid, kClassKey, 0, KEY_WRITE, &class_key) == ERROR_SUCCESS) {
        // The subkeys go first, since RegDeleteKeyW on desktop Windows refuses a key that still
        // has some; a missing one is passed over.
        for (const char16_t* sub : kSubKeys) {
            RegDeleteKeyW(class_key, sub);
        }
        RegCloseKey(class_key);
        RegDeleteKeyW(clsid, kClassKey);
    }
    RegCloseKey(clsid);
    return S_OK;
}

}  // namespace tess::lenspanel
