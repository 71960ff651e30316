// The host's side of the input method's conversation: IIMCallback. The
// characters and keys that the input method sends become the key and
// character messages of the window that has the input focus; a change of
// the panel's place goes back to the host.
#pragma once

#include <windows.h>

#include <functional>

namespace tess::emulator {

class HostCallback final : public IIMCallback {
  public:
    // Called for SetImInfo with the record the input method gave.
    explicit HostCallback(std::function<HRESULT(const IMINFO&)> set_im_info);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    // The host owns the callback; the counts only answer the protocol.
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE SetImInfo(IMINFO* info) override;
    HRESULT STDMETHODCALLTYPE SendVirtualKey(BYTE vk, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SendCharEvents(UINT vk, UINT key_flags, UINT count, UINT* shift,
                                             UINT* chars) override;
    HRESULT STDMETHODCALLTYPE SendString(BSTR text, DWORD count) override;

    virtual ~HostCallback() = default;

  private:
    std::function<HRESULT(const IMINFO&)> set_im_info_;
    ULONG refs_ = 1;
};

}  // namespace tess::emulator
