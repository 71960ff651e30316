// Windows of the other processes of one device. What they are (class name,
// text, place, visibility) every process reads from the device's table of
// top-level windows; what is done to them goes over a per-device local
// socket that every process with top-level windows answers on: it runs
// WM_COPYDATA and other sent messages on the window's thread, brings a
// window to the foreground, and takes the pen, keys and characters the
// device routes to it. A process that died is simply not found: its socket
// is gone with it, so nothing stale blocks the next start.
#pragma once

#include <windows.h>

#include <vector>

#include "Window.h"
#include "WindowTable.h"

namespace tess::platform {

// Stand-ins for the top-level windows of the other processes, front to
// back. Stand-ins stay valid while their window lives.
std::vector<HWND> remote_top_levels();
// The stand-in for window `handle` of process `pid`, or null when the
// device's table does not hold that window.
HWND remote_stand_in(int pid, uint64_t handle);
// The stand-in for a window of another process as the table describes it.
HWND remote_stand_in(const TableWindow& window);
bool remote_window_alive(const RemoteWindow& remote);
LRESULT remote_send(const RemoteWindow& remote, UINT msg, WPARAM wparam, LPARAM lparam);
// Posts to a window of another process what may go there (no pointers
// or handles of this process); false when it may not or the window is gone.
bool remote_post(const RemoteWindow& remote, UINT msg, WPARAM wparam, LPARAM lparam);
// Whether a message with this lParam may go to another process's window.
bool remote_deliverable(UINT msg, LPARAM lparam);
bool remote_set_foreground(const RemoteWindow& remote);
// Hands a pen message at a screen point to the process `pid`, which
// delivers it as the device's stylus would there (capture, the window
// under the point, activation); its window's handle value there, or 0.
uint64_t remote_pen(int pid, UINT message, POINT screen, bool pressed);
// A key event for the focused window of process `pid`, as keybd_event.
bool remote_key(int pid, BYTE vk, BYTE scan, DWORD flags);
// A character for the focused window of process `pid`.
bool remote_char(int pid, WCHAR c);
// Starts answering other processes (once per process and device); called
// when the first top-level window is made.
void publish_windows();
// A connection to the process `pid` of this device, or -1; for tests that
// speak the protocol by hand.
int connect_to_process(int pid);

}  // namespace tess::platform
