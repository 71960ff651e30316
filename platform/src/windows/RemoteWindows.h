// Windows of the other processes of one device. Every process that has
// top-level windows answers on a per-device local socket: it lists its
// top-level windows (class name, text, visibility), runs WM_COPYDATA and
// other sent messages on the window's thread, and brings a window to the
// foreground. A process that died is simply not found: its socket is gone
// with it, so nothing stale blocks the next start.
#pragma once

#include <windows.h>

#include <vector>

#include "Window.h"

namespace tess::platform {

// Stand-ins for the top-level windows of the other processes, front to
// back per process. Stand-ins stay valid while their window lives.
std::vector<HWND> remote_top_levels();
bool remote_window_alive(const RemoteWindow& remote);
LRESULT remote_send(const RemoteWindow& remote, UINT msg, WPARAM wparam, LPARAM lparam);
bool remote_set_foreground(const RemoteWindow& remote);
// Starts answering other processes (once per process); called when the
// first top-level window is made.
void publish_windows();
// A connection to the process `pid` of this device, or -1; for tests that
// speak the protocol by hand.
int connect_to_process(int pid);

}  // namespace tess::platform
