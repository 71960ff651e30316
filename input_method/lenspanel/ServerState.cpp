#include "input_method/lenspanel/ServerState.h"

#include "skin/application/Application.h"

namespace tess::lenspanel {

ServerState& server() {
    // Destroyed when the library is unloaded, which takes the application
    // object (and its scheduler window) with it.
    static ServerState state;
    return state;
}

HINSTANCE module_instance() {
    ServerState& s = server();
    if (s.instance == nullptr) {
        HMODULE self = nullptr;
        if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                   GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               reinterpret_cast<LPCWSTR>(&module_instance), &self)) {
            s.instance = self;
        }
    }
    return s.instance;
}

void ensure_application() {
    ServerState& s = server();
    if (Application::current() != nullptr) {
        return;
    }
    s.application = std::make_unique<Application>(module_instance());
}

}  // namespace tess::lenspanel
