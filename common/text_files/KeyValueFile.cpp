#include "common/text_files/KeyValueFile.h"

#include <windows.h>

#include <vector>

#include "common/log/Log.h"
#include "common/text_files/File.h"
#include "common/text_files/ReadFileText.h"

namespace tess {

namespace {

// The platform's white-space classes of the whole text, asked for once.
std::vector<bool> blanks_of(const std::u16string& text) {
    std::vector<bool> blank(text.size(), false);
    std::vector<WORD> types(text.size(), 0);
    // The classification takes an int count; settings files are far below
    // that, and read_file_text caps what it returns.
    if (!text.empty() && text.size() <= 0x7FFFFFFF &&
        GetStringTypeW(CT_CTYPE1, text.data(), static_cast<int>(text.size()), types.data())) {
        for (size_t i = 0; i < text.size(); ++i) {
            blank[i] = (types[i] & C1_SPACE) != 0;
        }
    }
    return blank;
}

bool is_line_end(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// Settings files are a few lines long; the largest shipped one is a few
// hundred bytes. Reading is proportional to the file (text, classes,
// table), so without a bound a damaged or hostile file of gigabytes would
// exhaust memory. 4 MiB, as the XML reader, is far above any real file.
constexpr uint64_t kMaxSettingsFileBytes = uint64_t{4} << 20;

}  // namespace

bool KeyValueFile::load(const std::u16string& path) {
    File file(path, FileMode::Read);
    if (!file.is_open()) {
        return false;
    }
    if (file.full_size() > kMaxSettingsFileBytes) {
        // Read as a file without keys, so the owner falls back to its
        // defaults; the file itself is left as it is.
        table.clear();
        get_log()
            .write(u"KeyValueFile::load: ")
            .write(path)
            .write(u" is larger than 4 MiB, read as having no keys\n");
        return false;
    }
    std::u16string text = read_file_text(file);
    table.clear();
    parse(text);
    file_name = path;
    return true;
}

void KeyValueFile::parse(const std::u16string& text) {
    const std::vector<bool> blank = blanks_of(text);
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        while (i < n && blank[i]) {
            ++i;
        }
        size_t key_start = i;
        while (i < n && !blank[i]) {
            ++i;
        }
        std::u16string key = text.substr(key_start, i - key_start);
        if (key.size() >= 2 && key[0] == u'/' && key[1] == u'/') {
            while (i < n && !is_line_end(text[i])) {
                ++i;
            }
            continue;
        }
        if (!key.empty() && key.back() == u'=') {
            key.pop_back();
        } else {
            while (i < n && blank[i]) {
                ++i;
            }
        }
        size_t value_start = i;
        while (i < n && !is_line_end(text[i])) {
            ++i;
        }
        if (!key.empty()) {
            table[key] = text.substr(value_start, i - value_start);
        }
    }
}

bool KeyValueFile::get(const std::u16string& key, std::u16string& out) const {
    auto it = table.find(key);
    if (it == table.end()) {
        return false;
    }
    out = it->second;
    return true;
}

std::u16string KeyValueFile::get(const std::u16string& key, const std::u16string& fallback) const {
    auto it = table.find(key);
    return it == table.end() ? fallback : it->second;
}

}  // namespace tess
