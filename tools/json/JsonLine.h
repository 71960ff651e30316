// The JSON that the tools and the emulator's script commands print: one
// value on one line of plain ASCII, objects keeping their members in the
// order they were added, because the outputs' key order is what their
// readers are promised.
//
// Everything outside printable ASCII is escaped by the library (`\n`,
// `\"`, `\\` and the like in their short forms, the rest as \uXXXX with
// surrogate pairs beyond the BMP), so a line survives any terminal, pipe
// or grep. Text that is not valid Unicode cannot be written as JSON that
// strict readers accept: an unpaired UTF-16 surrogate, like a byte that is
// not UTF-8, comes out as U+FFFD ("\ufffd").
#pragma once

#include <windows.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tess::json {

using Json = nlohmann::ordered_json;

// The system's UTF-16 text as a JSON string.
Json text(std::u16string_view utf16);

// A list of such texts as an array of strings.
Json texts(const std::vector<std::u16string>& list);

// A rectangle as [X, Y, W, H].
Json rect(const RECT& r);

// `value` as one line of ASCII, without the line break.
std::string line(const Json& value);

}  // namespace tess::json
