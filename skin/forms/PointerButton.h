// The three pointer buttons, and the one place that turns a button into
// the down or up slot of whatever receives it (a container or a control:
// both name their slots alike).
#pragma once

#include <windows.h>

namespace tess::skin {

enum class PointerButton { Left = 0, Middle = 1, Right = 2 };

constexpr PointerButton kPointerButtons[] = {PointerButton::Left, PointerButton::Middle,
                                             PointerButton::Right};

template <class Target>
void send_button_down(Target& target, PointerButton button, POINT point, bool double_click) {
    switch (button) {
        case PointerButton::Left:
            target.on_left_down(point, double_click);
            break;
        case PointerButton::Middle:
            target.on_middle_down(point, double_click);
            break;
        case PointerButton::Right:
            target.on_right_down(point, double_click);
            break;
    }
}

template <class Target>
void send_button_up(Target& target, PointerButton button, POINT point) {
    switch (button) {
        case PointerButton::Left:
            target.on_left_up(point);
            break;
        case PointerButton::Middle:
            target.on_middle_up(point);
            break;
        case PointerButton::Right:
            target.on_right_up(point);
            break;
    }
}

}  // namespace tess::skin
