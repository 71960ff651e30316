// The input panel host's interfaces: IInputMethod (implemented by an input
// method), IIMCallback (implemented by the host), IMINFO and SIPINFO.
//
// Slot orders are the platform's: the host and the input method live in
// different libraries and meet only through these tables.
#pragma once

#include "com.h"
#include "types.h"

// Panel state flags of IMINFO and SIPINFO.
#define SIPF_OFF 0x00000000
#define SIPF_ON 0x00000001
#define SIPF_DOCKED 0x00000002
#define SIPF_LOCKED 0x00000004

// What an input method tells the host about its panel. On the device the
// handles are 32 bits and the record is 40 bytes; on this 64-bit host the
// handles are pointer-sized, so sizeof(IMINFO) is larger. The size field is
// informative only: neither side of this platform reads it to find fields.
typedef struct tagIMINFO {
    DWORD cbSize;
    HANDLE hImageNarrow;
    HANDLE hImageWide;
    int iNarrow;
    int iWide;
    DWORD fdwFlags;
    RECT rcSipRect;
} IMINFO, *LPIMINFO;

// What the host tells an input method about the panel and the desktop.
typedef struct tagSIPINFO {
    DWORD cbSize;
    DWORD fdwFlags;
    RECT rcVisibleDesktop;
    RECT rcSipRect;
    DWORD dwImDataSize;
    void* pvImData;
} SIPINFO, *LPSIPINFO;

typedef WCHAR* BSTR;

inline constexpr IID IID_IInputMethod = {
    0x42429666, 0xAE04, 0x11D0, {0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9}};
inline constexpr IID IID_IIMCallback = {
    0x42429667, 0xAE04, 0x11D0, {0xA4, 0xF8, 0x00, 0xAA, 0x00, 0xA7, 0x49, 0xB9}};

// Key event flags of IIMCallback::SendVirtualKey.
#define KEYEVENTF_SILENT 0x0004

// The host's side, handed to the input method by RegisterCallback.
struct IIMCallback : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetImInfo(IMINFO* pimi) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendVirtualKey(BYTE bVk, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendCharEvents(UINT uVk, UINT uKeyFlags, UINT uChars,
                                                     UINT* puShift, UINT* puChars) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendString(BSTR ptszStr, DWORD dwChars) = 0;

  protected:
    ~IIMCallback() = default;
};

// The input method's side, created by the host through the class factory.
struct IInputMethod : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Select(HWND hwndSip) = 0;
    virtual HRESULT STDMETHODCALLTYPE Deselect() = 0;
    virtual HRESULT STDMETHODCALLTYPE Showing() = 0;
    virtual HRESULT STDMETHODCALLTYPE Hiding() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInfo(IMINFO* pimi) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReceiveSipInfo(SIPINFO* psi) = 0;
    virtual HRESULT STDMETHODCALLTYPE RegisterCallback(IIMCallback* lpIMCallback) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetImData(DWORD dwSize, void* pvImData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetImData(DWORD dwSize, void* pvImData) = 0;
    virtual HRESULT STDMETHODCALLTYPE UserOptionsDlg(HWND hwndParent) = 0;

  protected:
    ~IInputMethod() = default;
};
