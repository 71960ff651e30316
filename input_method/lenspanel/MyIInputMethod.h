// The input method object the host drives: it owns the layout, the skin and
// the keyboard for its whole life, reads the first layout and the skin when
// it is made, creates the keyboard windows when selected and destroys them
// when deselected, tells the host the panel's place, size and icons, and
// starts the settings program on request. Every operation writes its line
// to the log. Beside IInputMethod it describes the keyboard as it is now
// (IKeyboardDescription), for whoever cannot look at the screen.
#pragma once

#include <windows.h>

#include "input_method/IKeyboardDescription.h"
#include "input_method/MyKeyboard.h"
#include "resources/layouts/MyLayout.h"
#include "resources/skin/MySkin.h"

namespace tess::lenspanel {

class MyIInputMethod final : public IInputMethod, public IKeyboardDescription {
  public:
    // Starts at reference count 0 and counts itself among the live objects.
    MyIInputMethod(HINSTANCE instance, IUnknown* outer);
    // Frees an object nobody holds (a failed first query).
    void destroy() { delete this; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Select(HWND panel) override;
    HRESULT STDMETHODCALLTYPE Deselect() override;
    HRESULT STDMETHODCALLTYPE Showing() override;
    HRESULT STDMETHODCALLTYPE Hiding() override;
    HRESULT STDMETHODCALLTYPE GetInfo(IMINFO* info) override;
    HRESULT STDMETHODCALLTYPE ReceiveSipInfo(SIPINFO* info) override;
    HRESULT STDMETHODCALLTYPE RegisterCallback(IIMCallback* callback) override;
    HRESULT STDMETHODCALLTYPE GetImData(DWORD size, void* data) override;
    HRESULT STDMETHODCALLTYPE SetImData(DWORD size, void* data) override;
    HRESULT STDMETHODCALLTYPE UserOptionsDlg(HWND parent) override;

    HRESULT STDMETHODCALLTYPE GetState(KeyboardStateInfo* state) override;
    HRESULT STDMETHODCALLTYPE GetKey(UINT index, KeyboardKeyInfo* key) override;
    HRESULT STDMETHODCALLTYPE GetKeyWith(UINT index, BOOL shift, UINT extra_page,
                                         KeyboardKeyInfo* key) override;

  private:
    ~MyIInputMethod();
    // The panel's rectangle on the screen: the keyboard's size, centred,
    // standing on the bottom bar.
    RECT panelRect() const;
    void createImageLists();

    HWND keyboard_window = nullptr;
    HWND lens_window = nullptr;
    MyLayout layout;
    MySkin skin;
    input_method::MyKeyboard keyboard;
    bool layout_loaded = false;
    bool skin_loaded = false;
    ULONG references = 0;
    IUnknown* controlling;
    HINSTANCE instance;
};

}  // namespace tess::lenspanel
