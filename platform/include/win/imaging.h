// The platform image decompressor: GIF, BMP and JPEG into a bitmap.
//
// The caller fills a DECOMPRESSIMAGEINFO with a read buffer, a callback that
// fills it from the source, and the colour depth it wants; on success
// *phBM receives a DIB section of that depth (the screen's when 0) holding
// the image. Failures return a negative status and leave *phBM null.
#pragma once

#include "types.h"

struct IImageRender;

// Fills `buffer` with up to `buffer_max` bytes of the source; returns the
// count, 0 at the end.
typedef DWORD(CALLBACK* GetDataFunction)(LPSTR buffer, DWORD buffer_max, LPARAM param);
typedef BOOL(CALLBACK* ImageProgressFunction)(IImageRender* render, BOOL complete, LPARAM param);

typedef struct tagDecompressImageInfo {
    DWORD dwSize;                  // sizeof(DECOMPRESSIMAGEINFO)
    LPBYTE pbBuffer;               // read buffer for pfnGetData
    DWORD dwBufferMax;             // its size
    DWORD dwBufferCurrent;         // bytes of the source already in it
    HBITMAP* phBM;                 // receives the bitmap
    IImageRender** ppImageRender;  // progressive rendering: not supported, NULL
    int iBitDepth;                 // 24 or 32; 0 for the screen's
    LPARAM lParam;                 // handed to the callbacks
    HDC hdc;                       // reference context (palettes)
    int iScale;                    // per cent, 1..100
    int iMaxWidth;                 // the image is shrunk to fit these
    int iMaxHeight;
    GetDataFunction pfnGetData;              // required
    ImageProgressFunction pfnImageProgress;  // may be NULL
    COLORREF crTransparentOverride;          // GIF only; (COLORREF)-1 keeps the file's colour
} DECOMPRESSIMAGEINFO;

extern "C" {
HRESULT WINAPI DecompressImageIndirect(DECOMPRESSIMAGEINFO* pParams);
}
