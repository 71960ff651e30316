// Registered window classes. Classes are process-wide and looked up by name
// without regard to case, as on the device; the instance handle given at
// registration is kept but not part of the key.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace tess::platform {

struct WindowClass {
    std::u16string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::u16string menu_name;
    ATOM atom = 0;
    std::atomic<int> windows{0};  // live windows of this class; a class in use stays registered
};

class WindowClasses {
  public:
    static WindowClasses& instance();

    // Zero when a class of that name exists (ERROR_CLASS_ALREADY_EXISTS).
    ATOM add(const WNDCLASSW& wc);
    // False when unknown or still used by a window.
    bool remove(std::u16string_view name);
    std::shared_ptr<WindowClass> find(std::u16string_view name) const;
    // Accepts a name or an atom passed as MAKEINTRESOURCE.
    std::shared_ptr<WindowClass> find(LPCWSTR name_or_atom) const;
};

}  // namespace tess::platform
