// The top-level windows of the whole device, as a person sees them on its
// one screen: front to back, whichever process owns them. For the
// emulator's scripts and for tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tess::device {

struct DeviceWindow {
    std::u16string title;
    std::u16string class_name;
    std::u16string program;  // the file name of the owning program
    RECT rect{};             // screen coordinates
    bool visible = false;
    bool active = false;
};

class DeviceWindows {
  public:
    static std::vector<DeviceWindow> list();
};

}  // namespace tess::device
