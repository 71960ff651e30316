#include "tools/tessarine/JsonValue.h"

#include <charconv>
#include <cstdlib>

#include "platform/device/Utf.h"

namespace tess::tool {

namespace {

constexpr int kMaxDepth = 16;
constexpr size_t kMaxText = 64 * 1024;

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document() {
        JsonValue value;
        if (!read(value, 0)) {
            return std::nullopt;
        }
        skip_blanks();
        if (at_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

  private:
    void skip_blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    bool literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    bool read(JsonValue& value, int depth) {
        if (depth > kMaxDepth) {
            return false;
        }
        skip_blanks();
        if (at_ >= text_.size()) {
            return false;
        }
        char c = text_[at_];
        if (c == 'n') {
            value.type = JsonValue::Type::Null;
            return literal("null");
        }
        if (c == 't' || c == 'f') {
            value.type = JsonValue::Type::Boolean;
            value.boolean = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == '"') {
            value.type = JsonValue::Type::String;
            return string(value.string);
        }
        if (c == '[') {
            value.type = JsonValue::Type::Array;
            ++at_;
            skip_blanks();
            if (at_ < text_.size() && text_[at_] == ']') {
                ++at_;
                return true;
            }
            for (;;) {
                value.array.emplace_back();
                if (!read(value.array.back(), depth + 1)) {
                    return false;
                }
                skip_blanks();
                if (at_ < text_.size() && text_[at_] == ',') {
                    ++at_;
                    continue;
                }
                return at_ < text_.size() && text_[at_++] == ']';
            }
        }
        if (c == '{') {
            value.type = JsonValue::Type::Object;
            ++at_;
            skip_blanks();
            if (at_ < text_.size() && text_[at_] == '}') {
                ++at_;
                return true;
            }
            for (;;) {
                skip_blanks();
                std::u16string name;
                if (at_ >= text_.size() || text_[at_] != '"' || !string(name)) {
                    return false;
                }
                skip_blanks();
                if (at_ >= text_.size() || text_[at_++] != ':') {
                    return false;
                }
                if (!read(value.object[platform::to_utf8(name)], depth + 1)) {
                    return false;
                }
                skip_blanks();
                if (at_ < text_.size() && text_[at_] == ',') {
                    ++at_;
                    continue;
                }
                return at_ < text_.size() && text_[at_++] == '}';
            }
        }
        value.type = JsonValue::Type::Number;
        const char* first = text_.data() + at_;
        const char* last = text_.data() + text_.size();
        auto [ptr, ec] = std::from_chars(first, last, value.number);
        if (ec != std::errc() || ptr == first) {
            return false;
        }
        at_ += static_cast<size_t>(ptr - first);
        return true;
    }

    bool string(std::u16string& out) {
        ++at_;  // the opening quote
        std::string utf8;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c == '"') {
                out += platform::from_utf8(utf8);
                return true;
            }
            if (c != '\\') {
                utf8 += c;
                continue;
            }
            if (at_ >= text_.size()) {
                return false;
            }
            char e = text_[at_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    utf8 += e;
                    break;
                case 'n':
                    utf8 += '\n';
                    break;
                case 't':
                    utf8 += '\t';
                    break;
                case 'r':
                    utf8 += '\r';
                    break;
                case 'b':
                    utf8 += '\b';
                    break;
                case 'f':
                    utf8 += '\f';
                    break;
                case 'u': {
                    unsigned unit = 0;
                    if (at_ + 4 > text_.size() ||
                        std::from_chars(text_.data() + at_, text_.data() + at_ + 4, unit, 16).ptr !=
                            text_.data() + at_ + 4) {
                        return false;
                    }
                    at_ += 4;
                    // Code units go in as they are, so that any UTF-16 text
                    // the tool printed reads back unchanged.
                    out += platform::from_utf8(utf8);
                    utf8.clear();
                    out += static_cast<char16_t>(unit);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

const JsonValue* JsonValue::member(const std::string& name) const {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &it->second;
}

std::optional<JsonValue> parse_json(std::string_view text) {
    if (text.size() > kMaxText) {
        return std::nullopt;
    }
    return Reader(text).document();
}

}  // namespace tess::tool
