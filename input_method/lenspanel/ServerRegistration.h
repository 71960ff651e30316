// Self-registration: the class key under HKEY_CLASSES_ROOT\CLSID by which
// the host finds the input method, its in-process server path, the mark
// that it is an input method, and its icon.
#pragma once

#include <windows.h>

namespace tess::lenspanel {

// Writes the four values; S_OK, or E_FAIL at the first key or value that
// cannot be written (what was written before stays).
HRESULT registerServer();
// Removes the class key and the three keys below it; S_OK also when they
// were not there.
HRESULT unregisterServer();

}  // namespace tess::lenspanel
