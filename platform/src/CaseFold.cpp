/*
 * Answers case, space and character-type questions by indexing flat arrays with the UTF-16 unit.
 * Whichever accessor is called first makes tables() fill all four arrays, and later calls only
 * read them. The C.UTF-8 locale is named explicitly, so the process's own locale has no influence.
 * If that locale cannot be opened, letters map to themselves and only ASCII white space is
 * classified.
 */
#include "CaseFold.h"

#include <locale.h>
#include <wctype.h>

#include <array>
#include <memory>

#include "win/base.h"

namespace tess::platform {

namespace {

struct Tables {
    std::array<char16_t, 0x10000> upper;
    std::array<char16_t, 0x10000> lower;
    std::array<bool, 0x10000> space;
    std::array<uint16_t, 0x10000> type1;
};

uint16_t classify(wint_t c, bool space, locale_t loc) {
    uint16_t type = space ? C1_SPACE : 0;
    if (loc == static_cast<locale_t>(nullptr)) {
        return type;
    }
    struct Class {
        int (*test)(wint_t, locale_t);
        uint16_t bit;
    };
    static constexpr Class kClasses[] = {
        {iswupper_l, C1_UPPER},   {iswlower_l, C1_LOWER}, {iswdigit_l, C1_DIGIT},
        {iswpunct_l, C1_PUNCT},   {iswcntrl_l, C1_CNTRL}, {iswblank_l, C1_BLANK},
        {iswxdigit_l, C1_XDIGIT}, {iswalpha_l, C1_ALPHA},
    };
    for (const Class& k : kClasses) {
        if (k.test(c, loc) != 0) {
            type |= k.bit;
        }
    }
    // 'A' passes the upper, hex digit and alpha tests and gains C1_DEFINED; a printable character
    // that passes none still gets C1_DEFINED.
    if (type != 0 || iswprint_l(c, loc) != 0) {
        type |= C1_DEFINED;
    }
    return type;
}

// Only mappings that stay inside the BMP and are not surrogates are taken.
const Tables& tables() {
    // A static local is initialised once even when threads race here. The arrays take 448 KB,
    // hence the heap.
    static const std::unique_ptr<Tables> t = [] {
        auto out = std::make_unique<Tables>();
        locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        for (uint32_t c = 0; c < 0x10000; ++c) {
            char16_t u = static_cast<char16_t>(c), l = static_cast<char16_t>(c);
            bool sp = c == ' ' || (c >= 9 && c <= 13);
            if (loc != static_cast<locale_t>(nullptr) && (c < 0xd800 || c > 0xdfff)) {
                wint_t up = towupper_l(static_cast<wint_t>(c), loc);
                wint_t lo = towlower_l(static_cast<wint_t>(c), loc);
                if (up < 0x10000 && (up < 0xd800 || up > 0xdfff))
                    u = static_cast<char16_t>(up);
                if (lo < 0x10000 && (lo < 0xd800 || lo > 0xdfff))
                    l = static_cast<char16_t>(lo);
                sp = sp || iswspace_l(static_cast<wint_t>(c), loc) != 0;
            }
            out->upper[c] = u;
            out->lower[c] = l;
            out->space[c] = sp;
            // Surrogate halves are not characters by themselves; the null locale gives them type
            // 0.
            out->type1[c] =
                classify(static_cast<wint_t>(c), sp,
                         c >= 0xd800 && c <= 0xdfff ? static_cast<locale_t>(nullptr) : loc);
        }
        if (loc != static_cast<locale_t>(nullptr)) {
            freelocale(loc);
        }
        return out;
    }();
    return *t;
}

}  // namespace

char16_t to_upper(char16_t c) {
    return tables().upper[c];
}
char16_t to_lower(char16_t c) {
    return tables().lower[c];
}
bool is_space(char16_t c) {
    return tables().space[c];
}
uint16_t char_type1(char16_t c) {
    return tables().type1[c];
}

std::u16string fold_case(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        // Going up first merges letters that share a capital: final sigma U+03C2 becomes U+03A3
        // and then U+03C3, the same as ordinary sigma.
        c = to_lower(to_upper(c));
    }
    return out;
}

}  // namespace tess::platform
