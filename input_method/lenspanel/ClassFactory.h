// The class factory the host gets from DllGetClassObject. It is made for
// whatever class the host asks for; only the input method's class makes
// objects, so a factory for another class exists but creates nothing.
#pragma once

#include <windows.h>

namespace tess::lenspanel {

// The class identifier of the input method.
inline constexpr CLSID CLSID_LensPanel = {
    0x42429695, 0xAE04, 0x11D0, {0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9}};

class ClassFactory final : public IClassFactory {
  public:
    // Counts itself among the live objects; the first factory of the
    // process also makes the application object.
    explicit ClassFactory(REFCLSID class_id);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

  private:
    ~ClassFactory();

    ULONG references_ = 1;
    CLSID class_id_;
};

}  // namespace tess::lenspanel
