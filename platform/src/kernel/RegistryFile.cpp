/*
 * Turns a registry tree into text and text back into a tree. Writing goes through each root depth
 * first, collecting everything in one string, then appends a hash of all that came before. Reading
 * first uses the header, the hash and the final line end to settle how much of the text counts,
 * then takes it line by line, hanging each value on the key named by the latest key line. Damage
 * does not stop the reading: the result carries the tree of what could be read together with one
 * description of what was wrong.
 */
#include "RegistryFile.h"

#include <utility>
#include <vector>

#include "DecimalNumber.h"

namespace tess::platform {

// The position of a name is the index of its root in RegistryTree::roots; put_key and
// parse_key_line both rely on that. The names themselves are written into files, so changing one
// makes existing key lines unreadable.
const std::array<const char*, kRegistryRoots> kRegistryRootNames = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

namespace {

// Both prefixes must stay the same length, because registry_token skips kMagic.size() characters
// whichever version it finds.
constexpr std::string_view kMagicV1 = "tessarine-registry 1 ";
constexpr std::string_view kMagic = "tessarine-registry 2 ";
constexpr std::string_view kEnd = "end ";
constexpr size_t kTokenDigits = 16;
constexpr char kHex[] = "0123456789abcdef";

// 64-bit FNV-1a: a few lines, fast enough for a file of megabytes, and
// with 64 bits no accidental damage goes unnoticed in practice.
uint64_t file_check(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        // The cast matters where char is signed: a byte of 0x80 or more would be sign-extended to
        // 64 bits and give another hash.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

void put_hex64(std::string& out, uint64_t value) {
    // Starts at the top four bits and keeps leading zeros, so the result has the 16 digits that
    // hex64 insists on: 0x1f becomes 000000000000001f.
    for (int shift = 60; shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xf];
    }
}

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

// The path holds the keys from just below the root down to this one, as borrowed pointers. Each
// recursive call is wrapped in a push and a pop, so the caller gets the path back as it was.
void put_key(std::string& out, const RegistryKey& key, size_t root,
             std::vector<const RegistryKey*>& path) {
    out += "key ";
    out += kRegistryRootNames[root];
    for (const RegistryKey* part : path) {
        out += ' ';
        put_quoted(out, part->name());
    }
    out += '\n';
    // Values must come before the subkeys, since the reader gives a value to the latest key line.
    // The key line is written even without values, so an empty key survives a round trip.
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
    // The line is not copied: its text must outlive the reader and the views that word() hands
    // out.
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

    // The limit counts decoded UTF-16 units, so an escape of six characters counts as one. After a
    // failure the position is left somewhere inside the text, so the rest of the line can no
    // longer be read as fields.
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
            // The position is on the character after the backslash here; the letter u and four
            // digits make the five characters needed.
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
    // The size is checked before the allocation, so an overlong line cannot ask for more than
    // kMaxValueSize bytes.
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
    // The whole path is read before any key is made, so a malformed line leaves no half-built
    // branch in the tree. An unknown root name skips this loop and the next with a null key.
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
        // Parents without a line of their own are created here, and a key named twice, in whatever
        // case, is the same key both times.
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
    // The writer puts nothing after the type when a value has no data bytes, and word() would
    // report that as a failure.
    auto data_text = reader.at_end() ? std::optional<std::string_view>("") : reader.word();
    if (!type || !data_text || !reader.at_end()) {
        return false;
    }
    auto data = parse_hex(*data_text);
    if (!data) {
        return false;
    }
    // The key is touched only after every field has passed. A later line with the same name
    // replaces the type and data of the earlier one.
    key.set_value(RegistryValue{std::move(*name), *type, std::move(*data)});
    return true;
}

}  // namespace

std::string serialise_registry(const RegistryTree& tree, uint64_t token) {
    std::string out(kMagic);
    put_hex64(out, token);
    out += '\n';
    for (size_t root = 0; root < kRegistryRoots; ++root) {
        std::vector<const RegistryKey*> path;
        put_key(out, tree.roots[root], root, path);
    }
    // The hash must be taken before the end line is added, and covers the line feed just before
    // it; read_registry hashes exactly the same stretch.
    const uint64_t check = file_check(out);
    out += kEnd;
    put_hex64(out, check);
    out += '\n';
    return out;
}

namespace {

std::optional<uint64_t> hex64(std::string_view text) {
    if (text.size() != kTokenDigits) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (char c : text) {
        int d = hex_digit(c);
        if (d < 0) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<uint64_t>(d);
    }
    return value;
}

// The version of the header line, 1 or 2, or 0 when the text has none.
int header_version(std::string_view text) {
    for (auto [magic, version] : {std::pair{kMagic, 2}, std::pair{kMagicV1, 1}}) {
        // The length test comes first because substr throws when its start lies past the end. What
        // follows the 16 digits is not looked at, so the first bytes of a file are enough to find
        // its version.
        if (text.size() >= magic.size() + kTokenDigits && text.substr(0, magic.size()) == magic &&
            hex64(text.substr(magic.size(), kTokenDigits))) {
            return version;
        }
    }
    return 0;
}

}  // namespace

std::optional<uint64_t> registry_token(std::string_view text) {
    if (header_version(text) == 0) {
        return std::nullopt;
    }
    return hex64(text.substr(kMagic.size(), kTokenDigits));
}

RegistryRead read_registry(std::string_view text) {
    RegistryRead read;
    const int version = header_version(text);
    // An empty text counts as an empty registry, not as damage, so this return must come before
    // the header is judged.
    if (text.empty()) {
        return read;
    }
    if (version == 0) {
        read.damage = "it does not begin with the registry's header line";
    }
    // Version 2 ends with its check: the hash of everything before that line.
    std::string_view body = text;
    if (version == 2) {
        // The search starts one character before the last, to pass over the line feed that ends
        // the check line. In "ab\nend X\n", nine characters, it starts at 7 and finds the one at
        // 2, so the end line starts at 3.
        const size_t last = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : 0;
        const std::string_view end_line =
            last == std::string_view::npos ? std::string_view() : text.substr(last + 1);
        const auto check = end_line.size() == kEnd.size() + kTokenDigits + 1 &&
                                   end_line.substr(0, kEnd.size()) == kEnd &&
                                   end_line.back() == '\n'
                               ? hex64(end_line.substr(kEnd.size(), kTokenDigits))
                               : std::nullopt;
        if (!check) {
            read.damage = "it is cut short: its last line, the check, is missing";
        } else if (*check != file_check(text.substr(0, last + 1))) {
            read.damage = "it was cut or changed: its check does not match its content";
        } else {
            // Only a matching check takes the end line off the body. Otherwise the loop below
            // still meets that line and passes over it.
            body = text.substr(0, last + 1);
        }
    }
    // A file that does not end with a line end was cut inside its last line:
    // that line may look whole ("HelloWorld" cut to "He") and is not used.
    if (!body.empty() && body.back() != '\n' && read.damage.empty()) {
        read.damage = "it is cut short inside its last line";
    }
    if (!body.empty() && body.back() != '\n') {
        const size_t last = body.rfind('\n');
        body = last == std::string_view::npos ? std::string_view() : body.substr(0, last + 1);
    }

    RegistryKey* current = nullptr;
    size_t start = 0;
    size_t line = 0;
    std::string first_bad;
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        const std::string_view text_line = body.substr(start, end - start);
        LineReader reader(text_line);
        start = end + 1;
        ++line;
        if (line == 1 && version != 0) {
            continue;  // the header
        }
        if (version == 2 && text_line.substr(0, kEnd.size()) == kEnd) {
            continue;
        }
        auto kind = reader.word();
        bool ok = false;
        if (kind == "key") {
            // A bad key line leaves no current key, so the values after it are refused instead of
            // landing in the key before.
            current = parse_key_line(reader, read.tree);
            ok = current != nullptr;
            // This counts key lines that were read, the roots' own lines included: a whole file
            // written from an empty tree gives 4.
            read.keys += ok ? 1 : 0;
        } else if (kind == "value" && current != nullptr) {
            ok = parse_value_line(reader, *current);
            read.values += ok ? 1 : 0;
        } else if (!kind && reader.at_end()) {
            ok = true;  // a blank line
        }
        // Only the first bad line is reported, counted from 1 with the header included.
        if (!ok && first_bad.empty()) {
            first_bad = "line " + std::to_string(line) + " cannot be read";
        }
    }
    // Damage to the file as a whole takes precedence over a single bad line.
    if (read.damage.empty()) {
        read.damage = first_bad;
    }
    return read;
}

// Drops the damage and the counts, so the caller cannot tell a partial tree from a whole one.
RegistryTree parse_registry(std::string_view text) {
    return read_registry(text).tree;
}

}  // namespace tess::platform
