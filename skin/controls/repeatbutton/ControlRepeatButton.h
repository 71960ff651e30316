// A button that clicks again and again while it is held: the first repeat
// comes 0.5 s after the press and each delay is half the last until it is
// no longer above 0.05 s (0.5, 0.25, 0.125, 0.0625, then 0.03125 s for
// every further step). The repeated clicks and one last click at the end
// of a repetition carry the record (0, 0, 0); the ordinary click of the
// release follows when the stylus is lifted on the button.
//
// Its container is told no pressed-state changes: they drive the repeat.
#pragma once

#include "common/scheduler/Timer.h"
#include "common/scheduler/TimerListener.h"
#include "skin/controls/button/ControlButton.h"

namespace tess::skin {

class ControlRepeatButton : public ControlButton, public TimerListener {
  public:
    ControlRepeatButton(FormBase& container, const std::u16string& name,
                        ConfigMode mode = ConfigMode::Form);

    void on_pressed_changed(bool pressed) override;
    void on_timer(Timer& timer) override;
    using ControlButton::on_timer;

    // Between the first repeated click and the end of the press.
    bool repeating() const { return repeating_; }
    double interval() const { return interval_; }

  private:
    void click_repeated();

    Timer timer_{*this};
    double interval_ = 0.5;
    bool repeating_ = false;
};

}  // namespace tess::skin
