// Popup menus and the handheld shell's menu bar with its soft keys.
//
// A popup menu is a list of items (text, command id, grey, checked,
// separator, sub-menu) that TrackPopupMenuEx shows on the screen at a point
// and runs until an item is chosen with the stylus or the keys (Up, Down,
// Return) or the menu is cancelled (Escape, or a press outside it).
//
// A menu bar is a window along the bottom of the screen made from a
// menu-bar resource of a module: its buttons, each with a command id, a
// text, a state and a style, are the toolbar's buttons and change through
// the toolbar messages below. A tap on a button sends WM_COMMAND with its
// id to the bar's parent; on a drop-down button the parent first gets
// WM_INITMENUPOPUP with the button's popup menu (lParam's low word the
// button's command id), then the popup runs and its choice arrives as
// WM_COMMAND.
#pragma once

#include "types.h"

// AppendMenuW flags.
#define MF_STRING 0x0000
#define MF_BYCOMMAND 0x0000
#define MF_GRAYED 0x0001
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800

// TrackPopupMenuEx flags.
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008
#define TPM_TOPALIGN 0x0000
#define TPM_VCENTERALIGN 0x0010
#define TPM_BOTTOMALIGN 0x0020
#define TPM_RETURNCMD 0x0100

typedef struct tagTPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
} TPMPARAMS, *LPTPMPARAMS;

// Toolbar messages and their records.
#define TB_INSERTBUTTON (WM_USER + 21)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_GETBUTTONINFO (WM_USER + 63)
#define TB_SETBUTTONINFO (WM_USER + 64)

#define TBSTATE_ENABLED 0x04
#define TBSTATE_INDETERMINATE 0x10
#define TBSTYLE_BUTTON 0x00
#define TBSTYLE_SEP 0x01
#define TBSTYLE_DROPDOWN 0x08
#define TBSTYLE_AUTOSIZE 0x10
#define BTNS_WHOLEDROPDOWN 0x80
#define I_IMAGENONE (-2)

#define TBIF_IMAGE 0x00000001
#define TBIF_TEXT 0x00000002
#define TBIF_STATE 0x00000004
#define TBIF_STYLE 0x00000008
#define TBIF_COMMAND 0x00000020

typedef struct _TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[2];
    DWORD_PTR dwData;  // a drop-down button's popup menu (HMENU)
    INT_PTR iString;   // the caption (LPCWSTR), or 0 for none
} TBBUTTON, *LPTBBUTTON;

typedef struct {
    UINT cbSize;
    DWORD dwMask;
    int idCommand;
    int iImage;
    BYTE fsState;
    BYTE fsStyle;
    WORD cx;
    DWORD_PTR lParam;
    LPWSTR pszText;
    int cchText;
} TBBUTTONINFOW, *LPTBBUTTONINFOW;

// The menu bar.
typedef struct tagSHMENUBARINFO {
    DWORD cbSize;  // 36 on the device; at least that here
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;  // out: the bar
    COLORREF clrBk;
} SHMENUBARINFO, *PSHMENUBARINFO;

#define SHMENUBARINFO_DEVICE_SIZE 36

#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif

// Passes a key to the bar's parent instead of the shell's own use of it.
#define SHCMBM_OVERRIDEKEY (WM_USER + 403)
#define SHMBOF_NODEFAULT 0x00000001
#define SHMBOF_NOTIFY 0x00000002
#define VK_TBACK 0x1B

// The system's standard soft-key bar in "tapres.dll", and its keys.
#define IDR_STANDARD_SOFTKEY_BAR 18100
#define IDS_SOFTKEY_RIGHT 18200
#define IDS_SOFTKEY_LEFT 18201

extern "C" {
HMENU CreatePopupMenu(void);
BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
int GetMenuItemCount(HMENU hMenu);
// Destroys the menu and its sub-menus.
BOOL DestroyMenu(HMENU hMenu);
// With TPM_RETURNCMD the chosen command (0 when cancelled); otherwise
// WM_COMMAND goes to hWnd and the answer is whether something was chosen.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);

// Fails for a bad size, parent or resource; the bar is in hwndMB.
BOOL SHCreateMenuBar(SHMENUBARINFO* pmbi);
// Hands a Back key message the bar passed over to the window with the focus.
void SHSendBackToFocusWindow(UINT uMsg, WPARAM wParam, LPARAM lParam);
// Goes back to the program that was in front before this one.
void SHNavigateBack(void);
// Adds iNumImages images of the module's bitmap to the bar's image list;
// the index of the first, or -1.
int CommandBar_AddBitmap(HWND hwndCB, HINSTANCE hInst, int idBitmap, int iNumImages,
                         int iImageWidth, int iImageHeight);
}

#define AppendMenu AppendMenuW
#define TB_GETBUTTONINFOW TB_GETBUTTONINFO
#define TB_SETBUTTONINFOW TB_SETBUTTONINFO
