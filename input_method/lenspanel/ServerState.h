// What the loaded library holds once per process: its module instance, the
// count of live objects (class factories, input method objects and server
// locks) that decides whether it may be unloaded, the framework's
// application object with the scheduler the keyboard's timers use, the
// panel's two image lists, the host's callback, and the input method's
// skin, layout and keyboard as the window procedures reach them.
//
// Everything runs on the host's thread; the counts are plain integers.
#pragma once

#include <windows.h>

#include <memory>

namespace tess {
class Application;
class MyLayout;
class MySkin;
namespace input_method {
class MyKeyboard;
}
}  // namespace tess

namespace tess::lenspanel {

struct ServerState {
    ServerState() = default;
    // Runs when the library is unloaded.
    ~ServerState();
    ServerState(const ServerState&) = delete;
    ServerState& operator=(const ServerState&) = delete;

    HINSTANCE instance = nullptr;
    LONG live_objects = 0;
    std::unique_ptr<Application> application;

    HIMAGELIST narrow_images = nullptr;  // 16 x 16
    HIMAGELIST wide_images = nullptr;    // 32 x 16
    IIMCallback* callback = nullptr;     // not referenced

    MySkin* skin = nullptr;
    MyLayout* layout = nullptr;
    input_method::MyKeyboard* keyboard = nullptr;
    int kb_w = 0;
    int kb_h = 0;
    HWND lens_window = nullptr;
};

ServerState& server();

// The library's module instance, found from an address inside it (the host
// loads the library without telling it its handle).
HINSTANCE module_instance();

// Makes the framework's application object for this module unless the
// process has one.
void ensure_application();

}  // namespace tess::lenspanel
