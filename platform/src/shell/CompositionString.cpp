// The finished composition of each window, kept while its WM_IME_COMPOSITION
// is being handled. An input context is the window's handle seen through
// another type, so a context outlives nothing the window does not.
#include <windows.h>

#include <cstring>
#include <map>
#include <mutex>

#include "Composition.h"

namespace {

struct Results {
    std::mutex lock;
    std::map<HWND, std::u16string> by_window;
};

Results& results() {
    static Results r;
    return r;
}

}  // namespace

namespace tess::device {

bool Composition::finish(HWND window, const std::u16string& text) {
    if (!IsWindow(window)) {
        return false;
    }
    {
        std::lock_guard guard(results().lock);
        results().by_window[window] = text;
    }
    WPARAM last = text.empty() ? 0 : static_cast<WPARAM>(text.back());
    SendMessageW(window, WM_IME_COMPOSITION, last, GCS_RESULTSTR);
    std::lock_guard guard(results().lock);
    results().by_window.erase(window);
    return true;
}

}  // namespace tess::device

extern "C" {

HIMC ImmGetContext(HWND hWnd) {
    return IsWindow(hWnd) ? reinterpret_cast<HIMC>(hWnd) : nullptr;
}

BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC) {
    return hIMC != nullptr && reinterpret_cast<HWND>(hIMC) == hWnd ? TRUE : FALSE;
}

LONG ImmGetCompositionStringW(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen) {
    HWND window = reinterpret_cast<HWND>(hIMC);
    if (hIMC == nullptr || !IsWindow(window) || dwIndex != GCS_RESULTSTR) {
        return IMM_ERROR_GENERAL;
    }
    std::lock_guard guard(results().lock);
    auto it = results().by_window.find(window);
    if (it == results().by_window.end()) {
        return IMM_ERROR_NODATA;
    }
    size_t bytes = it->second.size() * sizeof(char16_t);
    if (dwBufLen == 0) {
        return static_cast<LONG>(bytes);
    }
    if (lpBuf == nullptr) {
        return IMM_ERROR_GENERAL;
    }
    // Whole characters only.
    size_t copied = std::min<size_t>(bytes, dwBufLen & ~DWORD{1});
    std::memcpy(lpBuf, it->second.data(), copied);
    return static_cast<LONG>(copied);
}

}  // extern "C"
