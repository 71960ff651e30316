// Shell and common controls: ShellExecuteEx, special folders, input panel information, image lists,
// bitmap resources of a module.
#pragma once

#include "types.h"

#include "com.h"

// --- Special folders ------------------------------------------------------

// The folders the system names by number; each is a device path.
#define CSIDL_PROGRAMS 0x0002
#define CSIDL_PERSONAL 0x0005
#define CSIDL_STARTUP 0x0007
#define CSIDL_STARTMENU 0x000b
#define CSIDL_WINDOWS 0x0024
#define CSIDL_PROGRAM_FILES 0x0026

typedef struct _SHITEMID {
    USHORT cb;
    BYTE abID[1];
} SHITEMID;
typedef struct _ITEMIDLIST {
    SHITEMID mkid;
} ITEMIDLIST, *LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;

extern "C" {
// Writes the folder's device path (at most MAX_PATH units with the
// terminator) into lpszPath; with fCreate the folder is made if missing.
BOOL SHGetSpecialFolderPathW(HWND hwndOwner, LPWSTR lpszPath, int nFolder, BOOL fCreate);
// The folder as an item list, freed with ILFree (or LocalFree).
HRESULT SHGetSpecialFolderLocation(HWND hwndOwner, int nFolder, LPITEMIDLIST* ppidl);
BOOL SHGetPathFromIDListW(LPCITEMIDLIST pidl, LPWSTR pszPath);
void ILFree(LPITEMIDLIST pidl);
}

#define SHGetSpecialFolderPath SHGetSpecialFolderPathW
#define SHGetPathFromIDList SHGetPathFromIDListW

// --- Input panel information ---------------------------------------------

extern "C" {
// The shell's way to ask about the input panel: SPI_GETSIPINFO and
// SPI_SETSIPINFO as SystemParametersInfoW takes them.
BOOL SHSipInfo(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
}

// --- Starting programs ----------------------------------------------------

#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_FLAG_NO_UI 0x00000400

typedef struct _SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    LPVOID lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
} SHELLEXECUTEINFOW, *LPSHELLEXECUTEINFOW;
typedef SHELLEXECUTEINFOW SHELLEXECUTEINFO;
typedef LPSHELLEXECUTEINFOW LPSHELLEXECUTEINFO;

extern "C" {
// "open" (or no verb) of a program's device path starts it on the same
// device and returns at once; the program's handle is never kept, so
// SEE_MASK_NOCLOSEPROCESS gives no handle. A path that names no program
// fails with ERROR_FILE_NOT_FOUND; other verbs with ERROR_NOT_SUPPORTED.
BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW lpExecInfo);
}
#define ShellExecuteEx ShellExecuteExW

// --- Image lists ----------------------------------------------------------

#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLORDDB 0x00FE
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L

extern "C" {
// A list of images of one size; its handle stays valid until destroyed.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
// Copies the bitmap in as one image per cx columns; pixels of crMask become
// transparent. Returns the index of the first image added, or -1.
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
BOOL ImageList_Destroy(HIMAGELIST himl);
int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
}

// --- Bitmap resources -----------------------------------------------------

extern "C" {
// The bitmap resource lpBitmapName (a number made with MAKEINTRESOURCE) of
// the module hInstance, as a new 32-bit bitmap the caller deletes.
HBITMAP LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName);
}
#define LoadBitmap LoadBitmapW
