// Case mapping and character classification for the whole Basic
// Multilingual Plane, one code unit to one, from the shared case tables.
#include "CaseFold.h"
#include "HostErrors.h"
#include "win/base.h"

using namespace tess::platform;

namespace {

// A "string" whose address fits in the low word is a single character.
bool is_single_char(LPCWSTR text) {
    // Null passes this test too, so map_string does not dereference it.
    return (reinterpret_cast<ULONG_PTR>(text) >> 16) == 0;
}

// The mapping is a template argument, so the upper and lower case calls share one body. The result
// has the shape of the argument: a character packed in a pointer comes back packed, a string comes
// back as the same pointer.
template <char16_t (*Map)(char16_t)>
LPWSTR map_string(LPWSTR text) {
    if (is_single_char(text)) {
        auto c = static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(text));
        return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(Map(c)));
    }
    // Mapping in place needs no extra room because one unit maps to one.
    for (LPWSTR p = text; *p != 0; ++p) {
        *p = Map(*p);
    }
    return text;
}

// Goes by the count alone: a zero inside the buffer does not stop it, and no terminator is needed.
template <char16_t (*Map)(char16_t)>
DWORD map_buffer(LPWSTR text, DWORD length) {
    if (text == nullptr) {
        return 0;
    }
    for (DWORD i = 0; i < length; ++i) {
        text[i] = Map(text[i]);
    }
    return length;
}

}  // namespace

extern "C" LPWSTR CharUpperW(LPWSTR lpsz) {
    return map_string<to_upper>(lpsz);
}
extern "C" LPWSTR CharLowerW(LPWSTR lpsz) {
    return map_string<to_lower>(lpsz);
}
extern "C" DWORD CharUpperBuffW(LPWSTR lpsz, DWORD cchLength) {
    return map_buffer<to_upper>(lpsz, cchLength);
}
extern "C" DWORD CharLowerBuffW(LPWSTR lpsz, DWORD cchLength) {
    return map_buffer<to_lower>(lpsz, cchLength);
}

// Writes one type word per code unit, so lpCharType needs room for as many entries as there are
// units.
extern "C" BOOL GetStringTypeW(DWORD dwInfoType, LPCWSTR lpSrcStr, int cchSrc, LPWORD lpCharType) {
    if (lpSrcStr == nullptr || lpCharType == nullptr || cchSrc == 0 || cchSrc < -1) {
        return fail_with(ERROR_INVALID_PARAMETER, FALSE);
    }
    if (dwInfoType != CT_CTYPE1) {
        return fail_with(ERROR_INVALID_FLAGS, FALSE);
    }
    size_t length = static_cast<size_t>(cchSrc);
    // A length of -1 means zero-terminated. The terminator is not counted and gets no entry: "ab"
    // fills two words.
    if (cchSrc == -1) {
        length = 0;
        while (lpSrcStr[length] != 0) {
            ++length;
        }
    }
    for (size_t i = 0; i < length; ++i) {
        lpCharType[i] = char_type1(lpSrcStr[i]);
    }
    return TRUE;
}
