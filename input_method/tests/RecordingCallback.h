// A stand-in for the input panel host's callback: it records every call in
// order, in a form tests can compare with a table of expected events.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tess::testing {

struct CallbackEvent {
    enum Kind { SetImInfo, VirtualKey, CharEvent, String } kind;
    // VirtualKey: key and flags. CharEvent: key flags, shift state, character.
    UINT key = 0;
    UINT flags = 0;
    UINT shift = 0;
    char16_t ch = 0;
    IMINFO info{};

    // Leaves out info, so two SetImInfo events compare equal whatever IMINFO they carry. A test
    // that cares about its contents must look at info itself.
    bool operator==(const CallbackEvent& o) const {
        return kind == o.kind && key == o.key && flags == o.flags && shift == o.shift && ch == o.ch;
    }
};

inline CallbackEvent vk_event(UINT vk, UINT flags) {
    return {CallbackEvent::VirtualKey, vk, flags, 0, 0, {}};
}
// Leaves key at 0, whereas SendCharEvents stores the vk it was given. A recorded event therefore
// equals one built here only when that vk was 0.
inline CallbackEvent char_event(UINT key_flags, UINT shift, char16_t ch) {
    return {CallbackEvent::CharEvent, 0, key_flags, shift, ch, {}};
}

class RecordingCallback final : public IIMCallback {
  public:
    std::vector<CallbackEvent> events;

    // The characters sent, one per key-down character event.
    std::u16string typed() const {
        std::u16string text;
        for (const CallbackEvent& e : events) {
            // The flags must equal 0x80 exactly; an event with further bits set adds nothing to
            // the text.
            if (e.kind == CallbackEvent::CharEvent && e.flags == 0x80) {
                text += e.ch;
            }
        }
        return text;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IIMCallback) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count is fixed and Release never deletes, so the object's lifetime belongs to the test
    // that created it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE SetImInfo(IMINFO* info) override {
        CallbackEvent e{CallbackEvent::SetImInfo, 0, 0, 0, 0, {}};
        // A null info is still recorded, with a zeroed IMINFO, so the order of calls stays
        // complete.
        if (info) {
            e.info = *info;
        }
        events.push_back(e);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SendVirtualKey(BYTE vk, DWORD flags) override {
        events.push_back(vk_event(vk, flags));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SendCharEvents(UINT vk, UINT key_flags, UINT count, UINT* shift,
                                             UINT* chars) override {
        // One call with count 3 becomes three events, and count 0 records nothing. A null shift or
        // chars array is read as zeros.
        for (UINT i = 0; i < count; ++i) {
            CallbackEvent e = char_event(key_flags, shift ? shift[i] : 0,
                                         chars ? static_cast<char16_t>(chars[i]) : 0);
            e.key = vk;
            events.push_back(e);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SendString(BSTR text, DWORD count) override {
        // Goes by count rather than a terminator, one event per character; a null text records
        // nothing.
        for (DWORD i = 0; i < count && text; ++i) {
            events.push_back({CallbackEvent::String, 0, 0, 0, text[i], {}});
        }
        return S_OK;
    }
};

}  // namespace tess::testing
