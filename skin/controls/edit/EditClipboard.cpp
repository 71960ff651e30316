/*
 * Moves UTF-16 text between the field and the clipboard through local memory blocks, opening and
 * closing the clipboard within each call.
 */
#include "skin/controls/edit/EditClipboard.h"

#include <cstring>

namespace tess::skin {

void copy_to_clipboard(HWND owner, const std::u16string& text) {
    if (!OpenClipboard(owner)) {
        return;
    }
    size_t bytes = (text.size() + 1) * sizeof(char16_t);
    auto* block = static_cast<char16_t*>(LocalAlloc(LMEM_FIXED, bytes));
    if (block != nullptr) {
        std::memcpy(block, text.data(), text.size() * sizeof(char16_t));
        block[text.size()] = 0;
        EmptyClipboard();
        // Once accepted, the block belongs to the clipboard and must not be freed here.
        if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
            LocalFree(block);  // refused: still ours
        }
    }
    CloseClipboard();
}

std::optional<std::u16string> paste_from_clipboard(HWND owner) {
    if (!OpenClipboard(owner)) {
        return std::nullopt;
    }
    std::optional<std::u16string> result;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    SIZE_T size = data != nullptr ? LocalSize(data) : 0;
    // An odd size cannot be whole characters. A block of 2 bytes holds just the zero and gives an
    // empty text, not nothing.
    if (size >= 2 && size % 2 == 0) {
        const auto* chars = static_cast<const char16_t*>(data);
        std::u16string text;
        // Stops before the last unit, the terminating zero: 6 bytes give two characters.
        for (size_t i = 0; i + 1 < size / 2; ++i) {
            if (chars[i] >= 32) {
                text.push_back(chars[i]);
            }
        }
        result = std::move(text);
    }
    CloseClipboard();
    return result;
}

}  // namespace tess::skin
