// The input method's composition string, as far as a window reads what an
// input method finished composing: WM_IME_COMPOSITION with GCS_RESULTSTR
// tells it, ImmGetCompositionStringW reads it.
#pragma once

#include "types.h"

DECLARE_HANDLE(HIMC);

#define GCS_COMPSTR 0x0008
#define GCS_RESULTSTR 0x0800
#define IMM_ERROR_NODATA (-1)
#define IMM_ERROR_GENERAL (-2)

extern "C" {
// The window's input context; null for a window that does not exist.
HIMC ImmGetContext(HWND hWnd);
BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC);
// GCS_RESULTSTR only: the finished text, its size in bytes (without a
// terminator) when dwBufLen is 0, else the bytes copied, at most dwBufLen.
// IMM_ERROR_NODATA while nothing is finished; IMM_ERROR_GENERAL for any
// other index or a bad context.
LONG ImmGetCompositionStringW(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen);
}
