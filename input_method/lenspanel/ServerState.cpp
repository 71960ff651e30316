#include "input_method/lenspanel/ServerState.h"

#include "skin/application/Application.h"

namespace tess::lenspanel {

namespace {
// The class of the scheduler's hidden window.
const char16_t* kSchedulerClass = u"CActive";
}  // namespace

ServerState::~ServerState() {
    application.reset();
    // Window classes are process-wide and outlive the library: a class this
    // library registered would keep a procedure in code that is about to go
    // away, and the next scheduler of the process would call into it.
    WNDCLASSW wc{};
    if (instance != nullptr && GetClassInfoW(nullptr, kSchedulerClass, &wc) &&
        wc.hInstance == instance) {
        UnregisterClassW(kSchedulerClass, instance);
    }
}

ServerState& server() {
    // Destroyed when the library is unloaded, which takes the application
    // object (and its scheduler window) with it.
    static ServerState state;
    return state;
}

HINSTANCE module_instance() {
    // Asked afresh every time: a host that unloads the library and loads it
    // again gives it a new handle, while the library itself stays mapped.
    HMODULE self = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&module_instance), &self);
    server().instance = self;
    return self;
}

void ensure_application() {
    ServerState& s = server();
    if (Application::current() != nullptr) {
        return;
    }
    s.application = std::make_unique<Application>(module_instance());
}

}  // namespace tess::lenspanel
