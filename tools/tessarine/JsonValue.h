// The JSON values given on the command line (the defaults of the skin
// getters), read by the system's JSON library. Bounded: nesting deeper than
// 16 or text longer than 64 KiB is refused.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::tool {

struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::u16string string;
    std::vector<JsonValue> array;
    std::map<std::string, JsonValue> object;

    bool is_null() const { return type == Type::Null; }
    // The member `name` of an object, or null.
    const JsonValue* member(const std::string& name) const;
};

// Nothing when `text` is not one JSON value (blanks around it allowed).
std::optional<JsonValue> parse_json(std::string_view text);

}  // namespace tess::tool
