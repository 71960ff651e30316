/*
 * Builds JSON text by appending to out_, while first_ and after_key_ decide where commas go.
 * Values, opening brackets and keys pass through before_value before they append anything. The
 * nesting is the caller's duty: a key before each member's value, and an end call for each begin.
 */
#include "tools/tessarine/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "platform/device/Utf.h"

namespace tess::tool {

std::string JsonWriter::quote(std::u16string_view text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char16_t c : text) {
        if (c >= 0x20 && c <= 0x7E && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\u";
        out += digits[(c >> 12) & 0xF];
        out += digits[(c >> 8) & 0xF];
        out += digits[(c >> 4) & 0xF];
        out += digits[c & 0xF];
    }
    out += '"';
    return out;
}

void JsonWriter::before_value() {
    // The value after key("a") follows the colon and takes no comma; the next key finds
    // first_.back() false and writes one.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) {
            out_ += ',';
        }
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::begin_object() {
    before_value();
    out_ += '{';
    // Pushed only after before_value has marked this object as an element of its parent, whose
    // flag close uncovers again.
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::end_object() {
    return close('}');
}

JsonWriter& JsonWriter::close(char bracket) {
    out_ += bracket;
    if (!first_.empty()) {
        first_.pop_back();
    }
    return *this;
}

JsonWriter& JsonWriter::begin_array() {
    before_value();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::end_array() {
    return close(']');
}

JsonWriter& JsonWriter::key(std::string_view name) {
    before_value();
    out_ += quote(platform::from_utf8(name));
    out_ += ':';
    after_key_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::u16string_view text) {
    before_value();
    out_ += quote(text);
    return *this;
}

JsonWriter& JsonWriter::string_utf8(std::string_view text) {
    return string(platform::from_utf8(text));
}

JsonWriter& JsonWriter::number(int64_t value) {
    before_value();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::real(double value) {
    // Tested ahead of before_value, because null() calls it too and a second call could add a
    // stray comma.
    if (!std::isfinite(value)) {
        return null();
    }
    before_value();
    char buffer[32];
    // 17 significant digits let a double be read back exactly; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    out_ += buffer;
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    before_value();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    before_value();
    out_ += "null";
    return *this;
}

}  // namespace tess::tool
