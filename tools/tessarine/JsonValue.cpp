/*
 * Turns JSON text into a tree of JsonValue that holds nothing of the parsing library. parse_json
 * checks the length, parses under a depth bound and hands the result to from_library, which copies
 * it recursively. Text that is too long, too deep or malformed gives nullopt.
 */
#include "tools/tessarine/JsonValue.h"

#include <nlohmann/json.hpp>

#include "platform/device/Utf.h"

namespace tess::tool {

namespace {

constexpr int kMaxDepth = 16;
constexpr size_t kMaxText = 64 * 1024;

// Recursion goes no deeper than the nesting parse_json let through, so kMaxDepth bounds the stack
// used here too.
JsonValue from_library(const nlohmann::json& j) {
    JsonValue v;
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            v.type = JsonValue::Type::Boolean;
            v.boolean = j.get<bool>();
            break;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            v.type = JsonValue::Type::Number;
            // All three number kinds become double, so integers beyond 2^53 may be rounded.
            v.number = j.get<double>();
            break;
        case nlohmann::json::value_t::string:
            v.type = JsonValue::Type::String;
            v.string = platform::from_utf8(j.get_ref<const std::string&>());
            break;
        case nlohmann::json::value_t::array:
            v.type = JsonValue::Type::Array;
            for (const nlohmann::json& e : j) {
                v.array.push_back(from_library(e));
            }
            break;
        case nlohmann::json::value_t::object:
            v.type = JsonValue::Type::Object;
            for (const auto& [name, e] : j.items()) {
                v.object[name] = from_library(e);
            }
            break;
        default:
            break;
    }
    return v;
}

}  // namespace

// The pointer refers into this value's own map, so it must not outlive the value.
const JsonValue* JsonValue::member(const std::string& name) const {
    auto it = object.find(name);
    return it != object.end() ? &it->second : nullptr;
}

std::optional<JsonValue> parse_json(std::string_view text) {
    if (text.size() > kMaxText) {
        return std::nullopt;
    }
    // The parser reports every level it enters: deeper ones end the parse
    // before they are built, so hostile nesting costs nothing.
    bool too_deep = false;
    nlohmann::json::parser_callback_t bound = [&](int depth, nlohmann::json::parse_event_t event,
                                                  nlohmann::json&) {
        // The outermost container reports depth 0, so 16 nested levels pass at depths 0 to 15 and
        // the 17th sets the flag.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            too_deep = true;
        }
        return !too_deep;
    };
    // The final false turns parse exceptions off: a syntax error yields a discarded value instead,
    // tested below.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), bound, false);
    if (too_deep || j.is_discarded()) {
        return std::nullopt;
    }
    return from_library(j);
}

}  // namespace tess::tool
