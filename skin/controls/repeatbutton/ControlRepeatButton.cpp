/*
 * Drives the repeated clicks from the pressed state: a press starts the timer, each tick clicks
 * and starts it again, and a release stops it.
 */
#include "skin/controls/repeatbutton/ControlRepeatButton.h"

#include "skin/forms/FormBase.h"

namespace tess::skin {

namespace {

constexpr double kFirstDelay = 0.5;
// Delays above this are halved; the last halving gives 0.03125 s.
constexpr double kHalvingLimit = 0.05;

}  // namespace

ControlRepeatButton::ControlRepeatButton(FormBase& container, const std::u16string& name,
                                         ConfigMode mode)
    : ControlButton(container, name, mode) {}

void ControlRepeatButton::click_repeated() {
    ClickRecord record{0, 0, 0};
    container().on_click(this, EventArg(record));
}

void ControlRepeatButton::on_pressed_changed(bool pressed) {
    if (pressed) {
        if (is_enabled()) {
            interval_ = kFirstDelay;
            timer_.start(interval_);
        }
        return;
    }
    timer_.stop();
    // A press released before the first tick has not repeated, so it gets no closing click. The
    // flag is cleared first, so the container already sees repeating() as false during that click.
    if (repeating_) {
        repeating_ = false;
        click_repeated();
    }
}

void ControlRepeatButton::on_timer(Timer&) {
    // Returning without a new start ends the ticking for a button disabled while held.
    if (!is_enabled()) {
        return;
    }
    repeating_ = true;
    click_repeated();
    if (interval_ > kHalvingLimit) {
        interval_ /= 2;
    }
    timer_.start(interval_);
}

}  // namespace tess::skin
