// Calling window procedures, shared by the API files: direct calls on the
// window's own thread, marshalled sends to a window of another thread, and
// the procedure tokens that stand for procedures in a 32-bit window long.
#pragma once

#include <windows.h>

#include <memory>

namespace tess::platform {

struct Window;

// Sends to a window of this process: a direct call on its thread, otherwise
// queued to its thread while this one keeps serving what is sent to it.
LRESULT send_to_window(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Calls `proc`, which may be a procedure token.
LRESULT call_procedure(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// A 32-bit token for a procedure; the same procedure always gets the same token.
LONG procedure_token(WNDPROC proc);
// The procedure behind a token, or `value` itself when it is a real pointer.
WNDPROC procedure_from(LONG_PTR value);

}  // namespace tess::platform
