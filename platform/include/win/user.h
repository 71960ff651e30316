// Windows, window classes, messages and their queues, timers, painting
// bookkeeping, focus and capture, keyboard state and injection, system
// metrics and parameters, message boxes.
//
// The device is 32-bit; this host is not. A window procedure does not fit in
// the LONG of SetWindowLongW, so GWL_WNDPROC through SetWindowLongW and
// GetWindowLongW trades small procedure tokens (which CallWindowProcW and
// SetWindowLongW accept back); SetWindowLongPtrW and GetWindowLongPtrW carry
// the real pointer.
#pragma once

#include "types.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// A callback that returns FALSE ends the enumeration early; the LPARAM is the one given to
// EnumWindows, handed on unchanged.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

typedef struct tagWNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
} WNDCLASSW, *PWNDCLASSW, *LPWNDCLASSW;
typedef WNDCLASSW WNDCLASS;

// The fields run in exactly the reverse order of CreateWindowExW's parameters, from lpParam up to
// dwExStyle. So cy comes before cx and y before x, and a positional initialiser has to follow that
// order. WM_CREATE carries a pointer to this in lParam.
typedef struct tagCREATESTRUCTW {
    // The lpParam of CreateWindowExW, the usual way for a window procedure to receive its own
    // object during WM_CREATE.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTW, *LPCREATESTRUCTW;
typedef CREATESTRUCTW CREATESTRUCT;

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // A millisecond tick count that wraps after about 49.7 days, so compare two times by unsigned
    // subtraction, not with less-than.
    DWORD time;
    POINT pt;
} MSG, *PMSG, *LPMSG;

// BeginPaint fills this in and EndPaint needs the same contents back, so keep it unchanged between
// the two calls.
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    // Nonzero when the background is still unerased and the painter has to erase it.
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

// WM_COPYDATA passes a pointer to this in lParam. The receiver may read lpData only while it
// handles the message and must copy what it wants to keep.
typedef struct tagCOPYDATASTRUCT {
    ULONG_PTR dwData;
    // Counted in bytes, not characters: a five-letter wide string with its terminator is 12 bytes
    // where a character takes two.
    DWORD cbData;
    PVOID lpData;
} COPYDATASTRUCT, *PCOPYDATASTRUCT;

// Messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// Makes GetMessageW return 0, which ends the usual message loop; it is not dispatched to a window
// procedure.
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETTINGCHANGE 0x001A
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_COPYDATA 0x004A
#define WM_KEYFIRST 0x0100
// Equal to WM_KEYFIRST, which is only the lower bound for filters, so one switch cannot have a
// case for both. A filter from WM_KEYFIRST to WM_KEYLAST takes 0x0100 to 0x0108 and leaves out
// WM_IME_COMPOSITION at 0x010F.
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0108
#define WM_IME_COMPOSITION 0x010F
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENUPOPUP 0x0117
#define WM_MOUSEFIRST 0x0200
// Shares its value with the range bound WM_MOUSEFIRST, as WM_MBUTTONDBLCLK does with WM_MOUSELAST.
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSELAST 0x0209
#define WM_CAPTURECHANGED 0x0215
#define WM_HOTKEY 0x0312
// From here to 0x7FFF a number means whatever the receiving window class says; from WM_APP to
// 0xBFFF it belongs to the application, and registered names start at 0xC000. Sending a WM_USER
// message to a window of another class can therefore trigger something unrelated.
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_ACTIVATE states.
#define WA_INACTIVE 0
// The state is only the low word of wParam; the high word tells whether the window is minimised,
// so compare LOWORD(wParam).
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SIZE kinds.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// Mouse key state in wParam of pointer messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Window styles.
#define WS_OVERLAPPED 0x00000000
// The top bit: a style held in a signed LONG turns negative with it, so test it with a mask and
// not with a greater-than-zero comparison.
#define WS_POPUP 0x80000000
#define WS_CHILD 0x40000000
#define WS_VISIBLE 0x10000000
#define WS_DISABLED 0x08000000
#define WS_CLIPSIBLINGS 0x04000000
#define WS_CLIPCHILDREN 0x02000000
// Two bits, WS_BORDER and WS_DLGFRAME together. A nonzero result of style & WS_CAPTION may mean
// just a border; compare the result with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000
#define WS_BORDER 0x00800000
#define WS_DLGFRAME 0x00400000
#define WS_VSCROLL 0x00200000
#define WS_HSCROLL 0x00100000
#define WS_SYSMENU 0x00080000
#define WS_THICKFRAME 0x00040000
#define WS_GROUP 0x00020000
#define WS_TABSTOP 0x00010000
// The same bit as WS_GROUP, and WS_MAXIMIZEBOX the same as WS_TABSTOP. The group and tab meanings
// apply to controls in a dialog, the box meanings to windows with a caption, so look at the kind
// of window before reading these bits.
#define WS_MINIMIZEBOX 0x00020000
#define WS_MAXIMIZEBOX 0x00010000

// The plain edit window class ("edit"): styles, messages, notifications
// (the low word of WM_COMMAND's wParam is the control's id, the high word
// the notification, lParam the edit window) and the input modes of a
// Smartphone's text entry.
#define ES_LEFT 0x0000
#define ES_AUTOHSCROLL 0x0080
#define ES_READONLY 0x0800
#define EM_GETSEL 0x00B0
// wParam is the start and lParam the end of the selection; 0 and -1 select the whole text.
#define EM_SETSEL 0x00B1
#define EM_SETREADONLY 0x00CF
// 0x0400 + 222 is 0x04DE, inside the class-private range, so it has this meaning only for an edit
// window.
#define EM_SETINPUTMODE (WM_USER + 222)
#define EM_GETINPUTMODE (WM_USER + 223)
// For a control with id 5 the WM_COMMAND wParam is 0x03000005.
#define EN_CHANGE 0x0300
#define EIM_SPELL 0
#define EIM_AMBIG 1
#define EIM_NUMBERS 2
#define EIM_TEXT 3

// Extended window styles.
#define WS_EX_DLGMODALFRAME 0x00000001
#define WS_EX_TOPMOST 0x00000008
#define WS_EX_TOOLWINDOW 0x00000080
#define WS_EX_WINDOWEDGE 0x00000100
#define WS_EX_CLIENTEDGE 0x00000200
#define WS_EX_CONTROLPARENT 0x00010000
#define WS_EX_STATICEDGE 0x00020000
#define WS_EX_NOACTIVATE 0x08000000

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
// Without this style a window gets a second button-down message in place of WM_LBUTTONDBLCLK and
// its siblings.
#define CS_DBLCLKS 0x0008
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200

// The lowest int, -2147483648, which cannot be mistaken for a real position or size.
#define CW_USEDEFAULT ((int)0x80000000)

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SetWindowPos flags and z-order places.
#define SWP_NOSIZE 0x0001
// The SWP_NO* bits switch parts of the call off, so flags of 0 move, resize, reorder and activate
// the window at once. Position and size arguments are ignored when their bit is set.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define HWND_TOP ((HWND)0)
// These constants are markers, not windows. HandleTable issues no value below 0x01000001 and none
// with the top byte set, so they cannot collide with a live handle. HWND_TOP and HWND_DESKTOP are
// both null, and the parameter they are passed to decides the meaning.
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_BROADCAST ((HWND)0xffff)
#define HWND_DESKTOP ((HWND)0)

// Window longs.
#define GWL_WNDPROC (-4)
// Negative indexes name the system's own fields; indexes from 0 up are byte offsets into the
// cbWndExtra bytes of the window.
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
// Store a pointer here through SetWindowLongPtrW: SetWindowLongW takes a LONG and would cut off
// its upper half on this host.
#define GWL_USERDATA (-21)

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
// Next means further down the z-order, so starting at GW_CHILD and following GW_HWNDNEXT visits
// the siblings from top to bottom.
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// PeekMessage options.
#define PM_NOREMOVE 0x0000
// Without this bit the message stays queued and the next call can return it again.
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// System metrics.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50

// System parameters.
#define SPI_SETWORKAREA 47
#define SPI_GETWORKAREA 48
#define SPI_SETSIPINFO 224
#define SPI_GETSIPINFO 225
#define SPI_GETPLATFORMTYPE 257
#define SPI_GETOEMINFO 258
#define SPIF_UPDATEINIFILE 0x0001
// Announces the change to top-level windows with WM_SETTINGCHANGE.
#define SPIF_SENDCHANGE 0x0002

// Message boxes.
#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_ABORTRETRYIGNORE 0x00000002
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_RETRYCANCEL 0x00000005
// uType packs several fields, each to be masked out before comparing. MB_YESNO | MB_ICONQUESTION |
// MB_DEFBUTTON2 is 0x124: the type mask gives 4, MB_DEFMASK gives 0x100 and the 0xF0 digit gives
// the icon, 0x20.
#define MB_TYPEMASK 0x0000000F
#define MB_ICONHAND 0x00000010
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020
// Icon codes are numbers, not flags: 0x30 contains the bits of both MB_ICONHAND and
// MB_ICONQUESTION, so testing a single bit would pick the wrong icon.
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00
#define MB_APPLMODAL 0x00000000
#define MB_SETFOREGROUND 0x00010000
#define MB_TOPMOST 0x00040000

// Dialog and message box results; also command identifiers.
#define IDOK 1
// Results start at 1 because MessageBoxW returns 0 when it fails.
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Virtual keys.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
// The keypad digits follow on from here, so keypad 7 is 0x67. The letter keys and the main digit
// keys have no names because their codes are the ASCII ones, 'A' to 'Z' and '0' to '9'.
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
// The sided codes are for asking about key state; WM_KEYDOWN and WM_KEYUP report plain VK_SHIFT,
// VK_CONTROL and VK_MENU.
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5

// keybd_event flags.
#define KEYEVENTF_EXTENDEDKEY 0x0001
// Without this bit the call is a press, so a full keystroke takes two calls, and a missing release
// leaves the key down.
#define KEYEVENTF_KEYUP 0x0002
#define KEYEVENTF_SILENT 0x0004

// The cast to short keeps the sign, which matters while the mouse is captured and leaves the
// window to the left or above. An lParam of 0x000AFFFB gives x = -5 and y = 10; LOWORD alone would
// give 65531.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

extern "C" {

// Classes.
ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass);
BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
BOOL WINAPI GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass);
int WINAPI GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount);

// Creation and the window tree.
HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName,
                            DWORD dwStyle, int X, int Y, int nWidth, int nHeight, HWND hWndParent,
                            HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
BOOL WINAPI DestroyWindow(HWND hWnd);
BOOL WINAPI IsWindow(HWND hWnd);
HWND WINAPI GetParent(HWND hWnd);
HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent);
HWND WINAPI GetWindow(HWND hWnd, UINT uCmd);
BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd);
BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
HWND WINAPI FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName);
DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);

// Place, size and visibility.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow);
BOOL WINAPI IsWindowVisible(HWND hWnd);
BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                         UINT uFlags);
BOOL WINAPI BringWindowToTop(HWND hWnd);
BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);
// Screen coordinates, whereas GetClientRect's are relative to the client area and so start at 0,
// 0.
BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// A RECT can be converted as two points by passing 2 for cPoints.
int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
HWND WINAPI WindowFromPoint(POINT Point);
HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point);

// Window data.
LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex);
// Returns the previous value, which may itself be 0; to tell that from a failure, clear the last
// error before the call and read it afterwards.
LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong);
LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex);
LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
// Leaves out the terminator, so a length of 5 needs a buffer, and an nMaxCount, of 6.
int WINAPI GetWindowTextLengthW(HWND hWnd);
BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString);
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable);
BOOL WINAPI IsWindowEnabled(HWND hWnd);
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);

// Window procedures.
LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// A subclassing procedure must pass the old procedure through here and not call it directly, since
// a value obtained from GetWindowLongW is a token and not a code address.
LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                               LPARAM lParam);

// Messages and queues.
BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Returns after the receiver has handled the message, so lParam may point at the caller's locals.
// PostMessageW returns at once, and such a pointer would be stale by the time the message is read.
LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// A message number in 0xC000-0xFFFF for a name (case-insensitive), the same
// in every process of the device; 0 for an empty or missing name.
UINT WINAPI RegisterWindowMessageW(LPCWSTR lpString);
// Returns 0 for WM_QUIT and -1 on an error, so a loop that only tests for nonzero keeps running on
// a failure. Both filter values at 0 mean no filter.
BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg);
// Call it before DispatchMessageW: it leaves the message itself alone and queues the matching
// WM_CHAR for a later turn of the loop.
BOOL WINAPI TranslateMessage(const MSG* lpMsg);
LRESULT WINAPI DispatchMessageW(const MSG* lpMsg);
// The exit code comes back as the wParam of WM_QUIT.
void WINAPI PostQuitMessage(int nExitCode);
DWORD WINAPI GetMessagePos(void);
LONG WINAPI GetMessageTime(void);

// Timers.
UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// A WM_TIMER that is already queued is not withdrawn, so a handler may still see one after this.
BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Painting bookkeeping.
BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
BOOL WINAPI UpdateWindow(HWND hWnd);
// Validates the update region. A WM_PAINT handler that skips both this and ValidateRect is sent
// WM_PAINT again and again.
HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
HDC WINAPI GetDC(HWND hWnd);
// Pairs with GetDC; a context from BeginPaint goes back through EndPaint.
int WINAPI ReleaseDC(HWND hWnd, HDC hDC);

// Focus, capture, activation.
HWND WINAPI SetFocus(HWND hWnd);
HWND WINAPI GetFocus(void);
HWND WINAPI SetCapture(HWND hWnd);
BOOL WINAPI ReleaseCapture(void);
HWND WINAPI GetCapture(void);
HWND WINAPI SetActiveWindow(HWND hWnd);
HWND WINAPI GetActiveWindow(void);
BOOL WINAPI SetForegroundWindow(HWND hWnd);
HWND WINAPI GetForegroundWindow(void);

// Keyboard.
void WINAPI keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR dwExtraInfo);
// The high bit means down, which makes the SHORT negative, and the low bit is the toggle state of
// keys such as Caps Lock. It reflects the messages read so far, whereas GetAsyncKeyState asks
// about the present moment.
SHORT WINAPI GetKeyState(int nVirtKey);
SHORT WINAPI GetAsyncKeyState(int vKey);

// The system.
int WINAPI GetSystemMetrics(int nIndex);
// uiAction decides what pvParam points to, a RECT for SPI_GETWORKAREA for instance, and the void
// pointer means the compiler cannot check it.
BOOL WINAPI SystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
BOOL WINAPI MessageBeep(UINT uType);

}  // extern "C"

// These are plain text replacements, so they also rename any class member called, say, GetMessage.
// Code that declares such a member and code that calls it must both see this header, or the names
// will not match.
#define RegisterClass RegisterClassW
#define UnregisterClass UnregisterClassW
#define CreateWindowEx CreateWindowExW
#define DefWindowProc DefWindowProcW
#define CallWindowProc CallWindowProcW
#define PostMessage PostMessageW
#define SendMessage SendMessageW
#define GetMessage GetMessageW
#define PeekMessage PeekMessageW
#define DispatchMessage DispatchMessageW
#define GetWindowLong GetWindowLongW
#define SetWindowLong SetWindowLongW
#define GetClassName GetClassNameW
#define GetWindowText GetWindowTextW
#define SetWindowText SetWindowTextW
#define MessageBox MessageBoxW
#define SystemParametersInfo SystemParametersInfoW
