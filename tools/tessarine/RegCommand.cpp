// `reg get KEYPATH NAME` and `reg set KEYPATH NAME dword N|sz TEXT`: one
// registry value of the device, KEYPATH as split_key_path reads it
// ("HKEY_CURRENT_USER\Software\OLMO"). This is how a person switches the
// log on: reg set HKEY_CURRENT_USER\Software\OLMO Log dword 1.
//
// Both answer {"type":"dword"|"sz"|null,"value":...}: set answers with the
// value as stored afterwards. Other value types, and missing values, are
// null. A get never creates the key.
#include <windows.h>

#include <optional>
#include <vector>

#include "common/log/Registry.h"
#include "platform/device/DecimalNumber.h"
#include "tools/tessarine/Subcommand.h"

namespace {

using tess::json::Json;
using tess::tool::Invocation;

// Registry strings are bounded on the device; anything larger is not ours.
constexpr DWORD max_value_bytes = 1 << 20;

// {"type", "value"} of the value `name` of `key`.
Json value_of(HKEY key, const std::u16string& name) {
    const Json none = {{"type", nullptr}, {"value", nullptr}};
    DWORD type = 0;
    DWORD size = 0;
    if (key == nullptr ||
        RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        size > max_value_bytes || (type != REG_DWORD && type != REG_SZ)) {
        return none;
    }
    std::vector<BYTE> data(size + 2, 0);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS ||
        size > data.size() - 2) {
        return none;
    }
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD value = static_cast<DWORD>(data[0] | data[1] << 8 | data[2] << 16) |
                      static_cast<DWORD>(data[3]) << 24;
        return {{"type", "dword"}, {"value", value}};
    }
    if (type == REG_SZ) {
        std::u16string text(size / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
        }
        // Stored with its terminator; what follows the first NUL is not text.
        text.resize(std::min(text.size(), text.find(u'\0')));
        return {{"type", "sz"}, {"value", tess::json::text(text)}};
    }
    return none;
}

int reg_get(Invocation& call, const tess::KeyPath& path, const std::u16string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(path.root, path.subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        key = nullptr;
    }
    const Json answer = value_of(key, name);
    if (key != nullptr) {
        RegCloseKey(key);
    }
    return call.print(answer);
}

int reg_set(Invocation& call, const tess::KeyPath& path, const std::u16string& name) {
    const std::string& type = call.args()[3];
    std::vector<BYTE> data;
    DWORD reg_type = 0;
    if (type == "dword") {
        auto value = tess::device::parse_decimal_u32(call.args()[4]);
        if (!value) {
            return call.usage_error("dword wants a number from 0 to 4294967295");
        }
        reg_type = REG_DWORD;
        for (int shift = 0; shift < 32; shift += 8) {
            data.push_back(static_cast<BYTE>(*value >> shift));
        }
    } else if (type == "sz") {
        reg_type = REG_SZ;
        for (char16_t c : call.arg16(4) + u'\0') {
            data.push_back(static_cast<BYTE>(c & 0xFF));
            data.push_back(static_cast<BYTE>(c >> 8));
        }
    } else {
        return call.usage_error("the value type is dword or sz");
    }
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(path.root, path.subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, &disposition) != ERROR_SUCCESS) {
        return call.fail("cannot open or create the key");
    }
    LONG status = RegSetValueExW(key, name.c_str(), 0, reg_type, data.data(),
                                 static_cast<DWORD>(data.size()));
    if (status != ERROR_SUCCESS) {
        RegCloseKey(key);
        return call.fail("cannot write the value");
    }
    const Json answer = value_of(key, name);
    RegCloseKey(key);
    return call.print(answer);
}

int run_reg(Invocation& call) {
    const auto& args = call.args();
    bool get = args.size() == 3 && args[0] == "get";
    bool set = args.size() == 5 && args[0] == "set";
    if (!get && !set) {
        return call.usage_error("wants get KEYPATH NAME, or set KEYPATH NAME dword N|sz TEXT");
    }
    tess::KeyPath path = tess::split_key_path(call.arg16(1));
    if (!path.ok) {
        return call.usage_error(
            "KEYPATH starts with HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS or "
            "HKEY_CURRENT_USER");
    }
    return get ? reg_get(call, path, call.arg16(2)) : reg_set(call, path, call.arg16(2));
}

const tess::tool::SubcommandRegistration reg{
    "reg", "get KEYPATH NAME | set KEYPATH NAME dword N | set KEYPATH NAME sz TEXT", run_reg,
    tess::tool::Writes::Device};

}  // namespace
