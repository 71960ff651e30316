// The mark of a form that has a menu bar: a control that draws nothing, is
// never hit and never takes the focus, and registers itself as its form's
// main menu for its life. Its form's menu manager then builds the bar from
// the form's soft-key entries.
#pragma once

#include "skin/forms/Control.h"

namespace tess::skin {

class Form;

class ControlMenuMain : public Control {
  public:
    ControlMenuMain(FormBase& container, const std::u16string& name,
                    ConfigMode mode = ConfigMode::Form);
    ~ControlMenuMain() override;

    bool is_focusable() const override;
    void paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) override;
    bool hit_test(POINT point) const override;

  private:
    // The top-level form that shows the container; null for one without.
    Form* form_;
};

}  // namespace tess::skin
