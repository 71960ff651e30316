// An interface of the keyboard's own beside IInputMethod: the keyboard as it
// is now, told to whoever cannot look at the screen (a script, a screen
// reader). It gives each key's rectangle on the screen, the kind it acts as,
// what it shows and what a tap on it types, and the keyboard's modes and
// layout. The input method object answers QueryInterface for
// IID_IKeyboardDescription with it, and it lives as long as that object.
//
// Plain records across the boundary, as the platform's own interfaces
// have: texts are NUL-terminated and cut to fit their arrays.
#pragma once

#include <windows.h>

// {797ED699-3396-4FBA-B624-FB4C93C4B173}
inline constexpr IID IID_IKeyboardDescription = {
    0x797ED699, 0x3396, 0x4FBA, {0xB6, 0x24, 0xFB, 0x4C, 0x93, 0xC4, 0xB1, 0x73}};

// Room for a text of a description, its terminating NUL included.
inline constexpr UINT kKeyboardTextSize = 64;

struct KeyboardKeyInfo {
    INT row;
    INT column;
    // On the screen.
    RECT rect;
    // The name of the kind the key acts as: in extra mode the arrow
    // cluster's keys act as the arrows.
    WCHAR kind[kKeyboardTextSize];
    // The text the key shows: its character, or the layout's short caption
    // on the layout key; empty on the other function keys, which show
    // pictures only (their kind names them), and on a key that types
    // nothing.
    WCHAR label[kKeyboardTextSize];
    // The code unit a tap types, 0 for a key that types none.
    WCHAR types;
};

struct KeyboardStateInfo {
    // 0 while the keyboard has no window.
    UINT key_count;
    BOOL shift;
    BOOL locked;
    BOOL extra;
    // The extra mode's page: 0 while it is off, else 1 or 2; and how many
    // pages the extra key steps through (1 or 2).
    UINT extra_page;
    UINT extra_pages;
    WCHAR layout[kKeyboardTextSize];
};

struct IKeyboardDescription : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetState(KeyboardStateInfo* state) = 0;
    // Key `index`, counting the rows from the top and the keys of a row from
    // the left; E_INVALIDARG past the last key.
    virtual HRESULT STDMETHODCALLTYPE GetKey(UINT index, KeyboardKeyInfo* key) = 0;
    // The same key as it would be with shift and the extra mode's page as
    // given (0: extra mode off), the layout staying as it is: what shift or
    // a page of the extra mode would give. E_INVALIDARG for a page past the
    // last.
    virtual HRESULT STDMETHODCALLTYPE GetKeyWith(UINT index, BOOL shift, UINT extra_page,
                                                 KeyboardKeyInfo* key) = 0;

  protected:
    ~IKeyboardDescription() = default;
};
