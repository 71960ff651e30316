// The tool's JSON output: one object on one line. Strings are UTF-16 and
// every code unit outside printable ASCII, and '"' and '\', is written as
// \uXXXX, so that any table (lone surrogates, NULs, control characters)
// survives the trip unchanged and the output itself is plain ASCII.
//
// Commas are placed by the writer: a value written after another value of
// the same object or array gets its separator automatically.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tess::tool {

class JsonWriter {
  public:
    JsonWriter& begin_object();
    JsonWriter& end_object();
    JsonWriter& begin_array();
    JsonWriter& end_array();
    // The name of the next member of the current object.
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::u16string_view text);
    // Text of our own (names, messages): bytes are taken as UTF-8.
    JsonWriter& string_utf8(std::string_view text);
    JsonWriter& number(int64_t value);
    // Non-finite values have no JSON form and are written as null.
    JsonWriter& real(double value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    const std::string& str() const { return out_; }

    // The JSON string literal for `text`, quotes included.
    static std::string quote(std::u16string_view text);

  private:
    void before_value();
    JsonWriter& close(char bracket);

    std::string out_;
    // One entry per open object or array: true until its first element.
    std::vector<bool> first_;
    bool after_key_ = false;
};

}  // namespace tess::tool
