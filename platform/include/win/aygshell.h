// The handheld shell's window services: the title-bar OK button, the input
// panel preference of a window, and full-screen mode. The shell keeps them
// per window; what the bars show follows them (platform/device/ShellState.h).
#pragma once

#include "types.h"

// SHDoneButton states.
#define SHDB_SHOW 0x0001
#define SHDB_HIDE 0x0002
#define SHDB_SHOWCANCEL 0x0004

// What SHSipPreference asks of the input panel while the window is active.
// Held in an int, so that a value out of the range is a value the call can
// refuse rather than one the program may not even hold.
typedef enum tagSIPSTATE : int {
    SIP_UP = 0,
    SIP_DOWN,
    SIP_FORCEDOWN,
    SIP_UNCHANGED,
    SIP_INPUTDIALOG,
} SIPSTATE;

// SHFullScreen states.
#define SHFS_SHOWTASKBAR 0x0001
#define SHFS_HIDETASKBAR 0x0002
#define SHFS_SHOWSIPBUTTON 0x0004
#define SHFS_HIDESIPBUTTON 0x0008
#define SHFS_SHOWSTARTICON 0x0010
#define SHFS_HIDESTARTICON 0x0020

extern "C" {
// Shows or hides the OK button of the window's title bar; fails for a
// window that does not exist or a state that is none of the three.
BOOL SHDoneButton(HWND hwndRequester, DWORD dwState);
// Fails for a window that does not exist or an unknown state.
BOOL SHSipPreference(HWND hwnd, SIPSTATE st);
// Hides or shows the task bar, the input panel button and the start icon
// while the window is in front; fails for a window that does not exist.
BOOL SHFullScreen(HWND hwndRequester, DWORD dwState);
}

// Tap and hold: SHRecognizeGesture follows the pen that went down at
// ptDown (client coordinates of hwndClient) and answers GN_CONTEXTMENU when
// it stays there for the hold time, drawing the shell's ring of dots; 0
// when the pen lifts or strays first (its messages stay queued). Only
// SHRG_RETURNCMD is supported; without it the call fails.
typedef struct tagSHRGI {
    DWORD cbSize;
    HWND hwndClient;
    POINT ptDown;
    DWORD dwFlags;
} SHRGINFO, *PSHRGINFO;

#define SHRG_RETURNCMD 0x00000001
#define SHRG_NOTIFYPARENT 0x00000002
#define SHRG_LONGDELAY 0x00000008
#define SHRG_NOANIMATION 0x00000010
#define GN_CONTEXTMENU 1000

extern "C" DWORD SHRecognizeGesture(SHRGINFO* shrg);
