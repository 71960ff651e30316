// The process-wide map from window handle to the framework object behind
// it. Every framework window, and every native control the framework
// subclasses, has its window procedure replaced by one shared router that
// finds the object and hands it the message; what the object leaves to
// default processing goes on to the remembered procedure, or to
// DefWindowProc. User-interface thread only: the map is not locked.
#pragma once

#include <windows.h>

namespace tess::skin {

class WindowHandler {
  public:
    virtual ~WindowHandler() = default;
    // `default_processing` starts true; leaving it true passes the message on.
    virtual LRESULT handle_message(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                   bool& default_processing) = 0;
};

class WindowMap {
  public:
    // Subclasses `hwnd` with the router, remembering its procedure.
    static bool attach(HWND hwnd, WindowHandler* handler);
    // Restores the remembered procedure and forgets the window.
    static void detach(HWND hwnd);
    static WindowHandler* find(HWND hwnd);

  private:
    static LRESULT CALLBACK router(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
};

}  // namespace tess::skin
