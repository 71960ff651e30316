// A bar that shows a real value from 0 to 1 and reports what the stylus
// asks for: a press and every move of the held stylus request the value
// under it (hook 14) and leave the shown value alone; the program moves the
// bar with set_progress, which tells the container (hook 15). The point's
// value is the derived bar's geometry.
#pragma once

#include "common/images/Picture.h"
#include "skin/forms/Control.h"

namespace tess::skin {

class ControlSliderBase : public Control {
  public:
    ControlSliderBase(FormBase& container, const std::u16string& name,
                      ConfigMode mode = ConfigMode::Form);

    void on_left_down(POINT point, bool double_click) override;
    void on_pointer_moved(POINT point) override;
    void on_left_up(POINT point) override;
    void reload_properties() override;

    virtual void request_value(double value);
    virtual void on_value_changed();
    // The value the stylus at `point` stands for, 0 to 1.
    virtual double value_at(POINT point) const = 0;

    // Limited to 0..1; a change tells the container and repaints.
    void set_progress(double value);
    double value() const { return value_; }
    bool dragging() const { return dragging_; }

    const Picture& background() const { return background_; }
    const Picture& track() const { return track_; }
    const Picture& track_disabled() const { return track_disabled_; }

  private:
    void read_slider_properties();

    Picture background_;
    Picture track_;
    Picture track_disabled_;
    double value_ = 0;
    bool dragging_ = false;
};

}  // namespace tess::skin
