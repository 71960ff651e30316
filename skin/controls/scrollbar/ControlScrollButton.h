// One part of a scroll bar: a button configured by a kind that never takes
// the focus and never reports a click. A press steps the bar at once and
// starts the part's timer (0.1 s); the sixth tick and every one after it
// step again while the part is held. The track is dragged instead: its
// start follows the stylus, kept where in the track the stylus went down.
#pragma once

#include "skin/controls/button/ControlButton.h"
#include "skin/controls/scrollbar/ScrollPart.h"

namespace tess::skin {

class ControlScrollBar;

class ControlScrollButton : public ControlButton {
  public:
    ControlScrollButton(ControlScrollBar& bar, ScrollPart part, const std::u16string& kind);

    void click(const ClickRecord& record) override;
    void on_left_down(POINT point, bool double_click) override;
    void on_left_up(POINT point) override;
    void on_pointer_moved(POINT point) override;
    void on_timer(int id) override;

    ScrollPart part() const { return part_; }
    int countdown() const { return countdown_; }

  private:
    void step();
    void drag(POINT point);

    ControlScrollBar& bar_;
    ScrollPart part_;
    POINT grab_offset_{0, 0};
    double repeat_interval_ = 0.1;
    int countdown_ = 0;
};

}  // namespace tess::skin
