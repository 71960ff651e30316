// The clipboard: one per device, shared by all of its processes. Data is
// handed over as local memory; the clipboard owns what it is given and what
// it hands out, until it is emptied or closed.
#pragma once

#include "types.h"

#define CF_TEXT 1
#define CF_UNICODETEXT 13

#define ERROR_CLIPBOARD_NOT_OPEN 1418L

#ifdef __cplusplus
extern "C" {
#endif

BOOL WINAPI OpenClipboard(HWND hWndNewOwner);
BOOL WINAPI CloseClipboard(void);
BOOL WINAPI EmptyClipboard(void);
HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem);
HANDLE WINAPI GetClipboardData(UINT uFormat);
BOOL WINAPI IsClipboardFormatAvailable(UINT format);

#ifdef __cplusplus
}  // extern "C"
#endif
