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
