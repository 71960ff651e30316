#include "common/paths/LetterCase.h"

#include <windows.h>

#include <algorithm>

namespace tess {

namespace {

template <DWORD (*convert)(LPWSTR, DWORD)>
std::u16string converted(std::u16string_view text) {
    std::u16string out(text);
    // The count is a DWORD; anything longer is converted in pieces.
    for (size_t done = 0; done < out.size();) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(out.size() - done, 0x40000000));
        convert(out.data() + done, chunk);
        done += chunk;
    }
    return out;
}

}  // namespace

std::u16string upper_case(std::u16string_view text) {
    return converted<CharUpperBuffW>(text);
}

std::u16string lower_case(std::u16string_view text) {
    return converted<CharLowerBuffW>(text);
}

}  // namespace tess
