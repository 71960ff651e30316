#include "skin/format/FontDescription.h"

#include <limits>

namespace tess::skin {

namespace {

// Only the blank separates the fields; a tab belongs to the text it is in
// (so "12<tab>1" is a bad height field, and a tab stays in a face name).
bool is_blank(char16_t c) {
    return c == u' ';
}

enum class Field { Read, Empty, Bad };

// One number at `at`: leading blanks, an optional sign, one or more digits.
// Values beyond int saturate rather than overflow.
Field read_number(std::u16string_view text, size_t& at, long long& value) {
    while (at < text.size() && is_blank(text[at])) {
        ++at;
    }
    if (at == text.size()) {
        return Field::Empty;
    }
    bool negative = false;
    if (text[at] == u'+' || text[at] == u'-') {
        negative = text[at] == u'-';
        ++at;
    }
    size_t digits = 0;
    long long v = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        if (v < std::numeric_limits<int>::max()) {
            v = v * 10 + (text[at] - u'0');
        }
        ++at;
        ++digits;
    }
    if (digits == 0) {
        return Field::Bad;
    }
    value = negative ? -v : v;
    return Field::Read;
}

}  // namespace

FontDescription parse_font_description(std::u16string_view text) {
    FontDescription font;
    size_t at = 0;
    bool* flags[] = {&font.bold, &font.italic, &font.underline};
    for (int field = 0; field < 4; ++field) {
        long long value = 0;
        Field read = read_number(text, at, value);
        if (read != Field::Read) {
            if (read == Field::Bad && field == 0) {
                font.height = 0;
            }
            return font;
        }
        if (field == 0) {
            font.height = static_cast<int>(
                std::max<long long>(std::numeric_limits<int>::min(),
                                    std::min<long long>(value, std::numeric_limits<int>::max())));
        } else {
            *flags[field - 1] = value != 0;
        }
    }
    while (at < text.size() && is_blank(text[at])) {
        ++at;
    }
    font.face = std::u16string(text.substr(at));
    return font;
}

}  // namespace tess::skin
