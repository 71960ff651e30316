#include "RemoteWindows.h"

namespace tess::platform {

std::vector<HWND> remote_top_levels() {
    return {};
}
bool remote_window_alive(const RemoteWindow&) {
    return false;
}
LRESULT remote_send(const RemoteWindow&, UINT, WPARAM, LPARAM) {
    return 0;
}
bool remote_set_foreground(const RemoteWindow&) {
    return false;
}
void publish_windows() {}

}  // namespace tess::platform
