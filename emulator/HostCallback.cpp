// Key state flags as the input method passes them: 0x80 marks a key going
// down, 0x40 a key that was down (going up); a shift-state word with
// 0x10000 says the event makes no character. A character is typed once,
// on its down event, as the device's own input panel host does.
#include "emulator/HostCallback.h"

#include "platform/device/KeyInput.h"

namespace tess::emulator {

namespace {

constexpr UINT kKeyDown = 0x80;
constexpr UINT kNoCharacter = 0x10000;
// More characters than any key makes at once; a larger count is a fault of
// the caller, not a reason to read past its buffer.
constexpr UINT kMaxChars = 64;

// Into the focused window of the active program, whichever process it is.
void type_character(WCHAR c) {
    device::KeyInput::type_character(c);
}

}  // namespace

HostCallback::HostCallback(std::function<HRESULT(const IMINFO&)> set_im_info)
    : set_im_info_(std::move(set_im_info)) {}

HRESULT STDMETHODCALLTYPE HostCallback::QueryInterface(REFIID riid, void** out) {
    if (out == nullptr)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IIMCallback) {
        *out = static_cast<IIMCallback*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE HostCallback::AddRef() {
    return ++refs_;
}

ULONG STDMETHODCALLTYPE HostCallback::Release() {
    return refs_ > 1 ? --refs_ : 1;
}

HRESULT STDMETHODCALLTYPE HostCallback::SetImInfo(IMINFO* info) {
    if (info == nullptr)
        return E_INVALIDARG;
    return set_im_info_ ? set_im_info_(*info) : S_OK;
}

HRESULT STDMETHODCALLTYPE HostCallback::SendVirtualKey(BYTE vk, DWORD flags) {
    // The key as if pressed on the device: the focused window gets the key
    // message, and its loop's TranslateMessage the character if it makes one.
    keybd_event(vk, 0, flags & (KEYEVENTF_KEYUP | KEYEVENTF_EXTENDEDKEY), 0);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HostCallback::SendCharEvents(UINT, UINT key_flags, UINT count,
                                                       UINT* shift, UINT* chars) {
    if (count > kMaxChars || (count > 0 && (shift == nullptr || chars == nullptr)))
        return E_INVALIDARG;
    if ((key_flags & kKeyDown) == 0)
        return S_OK;
    for (UINT i = 0; i < count; ++i) {
        if ((shift[i] & kNoCharacter) == 0)
            type_character(static_cast<WCHAR>(chars[i]));
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HostCallback::SendString(BSTR text, DWORD count) {
    if (count > 0 && text == nullptr)
        return E_INVALIDARG;
    for (DWORD i = 0; i < count; ++i)
        type_character(text[i]);
    return S_OK;
}

}  // namespace tess::emulator
