#include "RegistryFile.h"

#include <cstdio>
#include <vector>

#include "DecimalNumber.h"

namespace tess::platform {

const std::array<const char*, kRegistryRoots> kRegistryRootNames = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

namespace {

constexpr std::string_view kMagic = "tessarine-registry 1 ";
constexpr char kHex[] = "0123456789abcdef";

void put_quoted(std::string& out, std::u16string_view text) {
    out += '"';
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kHex[(c >> shift) & 0xf];
            }
        }
    }
    out += '"';
}

void put_key(std::string& out, const RegistryKey& key, size_t root,
             std::vector<const RegistryKey*>& path) {
    out += "key ";
    out += kRegistryRootNames[root];
    for (const RegistryKey* part : path) {
        out += ' ';
        put_quoted(out, part->name());
    }
    out += '\n';
    for (const RegistryValue& value : key.values()) {
        out += "value ";
        put_quoted(out, value.name);
        out += ' ' + std::to_string(value.type) + ' ';
        for (uint8_t byte : value.data) {
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
        out += '\n';
    }
    for (const auto& [folded, child] : key.children()) {
        path.push_back(child.get());
        put_key(out, *child, root, path);
        path.pop_back();
    }
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads one line's fields; every read checks the bounds of the line and
// reports failure instead of guessing.
class LineReader {
  public:
    explicit LineReader(std::string_view line) : line_(line) {}

    bool at_end() {
        skip_blanks();
        return pos_ == line_.size();
    }

    std::optional<std::string_view> word() {
        skip_blanks();
        size_t start = pos_;
        while (pos_ < line_.size() && line_[pos_] != ' ') {
            ++pos_;
        }
        if (pos_ == start) {
            return std::nullopt;
        }
        return line_.substr(start, pos_ - start);
    }

    std::optional<std::u16string> quoted(size_t max_length) {
        skip_blanks();
        if (pos_ >= line_.size() || line_[pos_] != '"') {
            return std::nullopt;
        }
        ++pos_;
        std::u16string out;
        while (pos_ < line_.size() && line_[pos_] != '"') {
            if (out.size() >= max_length) {
                return std::nullopt;
            }
            char c = line_[pos_++];
            if (c != '\\') {
                out += static_cast<char16_t>(static_cast<unsigned char>(c));
                continue;
            }
            if (pos_ + 5 > line_.size() || line_[pos_] != 'u') {
                return std::nullopt;
            }
            char16_t unit = 0;
            for (size_t k = 1; k <= 4; ++k) {
                int d = hex_digit(line_[pos_ + k]);
                if (d < 0) {
                    return std::nullopt;
                }
                unit = static_cast<char16_t>((unit << 4) | d);
            }
            out += unit;
            pos_ += 5;
        }
        if (pos_ >= line_.size()) {
            return std::nullopt;  // no closing quote
        }
        ++pos_;
        return out;
    }

  private:
    void skip_blanks() {
        while (pos_ < line_.size() && line_[pos_] == ' ') {
            ++pos_;
        }
    }

    std::string_view line_;
    size_t pos_ = 0;
};

std::optional<std::vector<uint8_t>> parse_hex(std::string_view text) {
    if (text.size() % 2 != 0 || text.size() / 2 > kMaxValueSize) {
        return std::nullopt;
    }
    std::vector<uint8_t> out(text.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        int hi = hex_digit(text[2 * i]), lo = hex_digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        out[i] = static_cast<uint8_t>((hi << 4) | lo);
    }
    return out;
}

// A "key" line: the key it names, created along the way; null if malformed.
RegistryKey* parse_key_line(LineReader& reader, RegistryTree& tree) {
    auto root_name = reader.word();
    if (!root_name) {
        return nullptr;
    }
    RegistryKey* key = nullptr;
    for (size_t i = 0; i < kRegistryRoots; ++i) {
        if (*root_name == kRegistryRootNames[i]) {
            key = &tree.roots[i];
        }
    }
    std::vector<std::u16string> path;
    while (key != nullptr && !reader.at_end()) {
        auto name = reader.quoted(kMaxKeyNameLength);
        if (!name || name->empty() || path.size() >= kMaxKeyDepth ||
            name->find(u'\\') != std::u16string::npos) {
            return nullptr;
        }
        path.push_back(std::move(*name));
    }
    for (const std::u16string& name : path) {
        key = &key->add_child(name);
    }
    return key;
}

bool parse_value_line(LineReader& reader, RegistryKey& key) {
    auto name = reader.quoted(kMaxValueNameLength);
    auto type_text = reader.word();
    if (!name || !type_text) {
        return false;
    }
    auto type = tess::device::parse_decimal_u32(*type_text);
    auto data_text = reader.at_end() ? std::optional<std::string_view>("") : reader.word();
    if (!type || !data_text || !reader.at_end()) {
        return false;
    }
    auto data = parse_hex(*data_text);
    if (!data) {
        return false;
    }
    key.set_value(RegistryValue{std::move(*name), *type, std::move(*data)});
    return true;
}

}  // namespace

std::string serialise_registry(const RegistryTree& tree, uint64_t token) {
    char header[64];
    std::snprintf(header, sizeof header, "%.*s%016llx\n", static_cast<int>(kMagic.size()),
                  kMagic.data(), static_cast<unsigned long long>(token));
    std::string out = header;
    for (size_t root = 0; root < kRegistryRoots; ++root) {
        std::vector<const RegistryKey*> path;
        put_key(out, tree.roots[root], root, path);
    }
    return out;
}

std::optional<uint64_t> registry_token(std::string_view text) {
    if (text.size() < kMagic.size() + 16 || text.substr(0, kMagic.size()) != kMagic) {
        return std::nullopt;
    }
    uint64_t token = 0;
    for (size_t i = 0; i < 16; ++i) {
        int d = hex_digit(text[kMagic.size() + i]);
        if (d < 0) {
            return std::nullopt;
        }
        token = (token << 4) | static_cast<uint64_t>(d);
    }
    return token;
}

RegistryTree parse_registry(std::string_view text) {
    RegistryTree tree;
    RegistryKey* current = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        LineReader reader(text.substr(start, end - start));
        start = end + 1;
        auto kind = reader.word();
        if (kind == "key") {
            current = parse_key_line(reader, tree);
        } else if (kind == "value" && current != nullptr) {
            parse_value_line(reader, *current);
        }
    }
    return tree;
}

}  // namespace tess::platform
