/*
 * Runs a form's timers on its window under process-wide ids and supplies empty defaults for the OK
 * button and menu calls.
 */
#include "skin/forms/TopForm.h"

#include <algorithm>
#include <atomic>

namespace tess::skin {

int next_timer_id() {
    static std::atomic<int> counter{0};
    return ++counter;
}

int TopForm::start_timer(double seconds) {
    HWND hwnd = window();
    if (hwnd == nullptr) {
        return 0;
    }
    // Milliseconds truncated; a negative or absurd time is clamped rather
    // than converted out of range.
    double ms = seconds * 1000.0;
    ms = ms > 0.0 ? std::min(ms, 2147483647.0) : 0.0;  // NaN too
    auto elapse = static_cast<UINT>(ms);
    int id = next_timer_id();
    // A refused SetTimer also gives 0, an id that stop_timer ignores.
    return SetTimer(hwnd, static_cast<UINT_PTR>(id), elapse, nullptr) != 0 ? id : 0;
}

void TopForm::stop_timer(int id) {
    if (HWND hwnd = window(); hwnd != nullptr && id != 0) {
        KillTimer(hwnd, static_cast<UINT_PTR>(id));
    }
}

// Defaults for a top form without OK buttons or menus; one that has them overrides these.
void TopForm::register_button_ok(Control*) {}
void TopForm::unregister_button_ok(Control*) {}
void TopForm::register_menu_provider(MenuEntryProvider*) {}
void TopForm::unregister_menu_provider(MenuEntryProvider*) {}
void TopForm::menus_changed() {}

}  // namespace tess::skin
