// The small registry layer behind the run-time switches ("Log", "Flicker"
// under HKEY_CURRENT_USER\Software\OLMO). A key path is one string: a root
// name, a separator, the subkey path.
#pragma once

#include <windows.h>

#include <string>

namespace tess {

struct KeyPath {
    HKEY root = nullptr;
    std::u16string subkey;
    bool ok = false;
};

// Root names are matched exactly (case matters) at the start, in the order
// HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_USER; the
// one character after the root name is the separator.
KeyPath split_key_path(const std::u16string& key_path);

// Reads a 32-bit number. True with out set only when the value is there and
// of that type; otherwise out is left alone. A missing key is created empty
// on the way (the read opens with create-or-open).
bool get_dword(const std::u16string& key_path, const std::u16string& value_name, DWORD& out);

}  // namespace tess
