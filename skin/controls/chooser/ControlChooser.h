// One item of a list of texts between two arrows: "btnLeft" and "btnRight"
// (repeat buttons) step through the list, wrapping around when the chooser
// is cyclic, and "btnItem" shows the current item. The three are controls
// of the panel's template form and never take the focus themselves: the
// chooser presses them for its keys (Left, Right, the action key).
//
// The container hears a change after every step, except while an arrow is
// held: then once at the release. A click of the item is told as the
// chooser's own click.
#pragma once

#include <string>
#include <vector>

#include "skin/controls/button/ControlButton.h"
#include "skin/controls/panel/ControlPanel.h"
#include "skin/controls/repeatbutton/ControlRepeatButton.h"

namespace tess::skin {

class ControlChooser : public ControlPanel {
  public:
    ControlChooser(FormBase& container, const std::u16string& name,
                   ConfigMode mode = ConfigMode::Form);

    // The owner fills the items, sets the index and calls update().
    std::vector<std::u16string> items;

    void set_cyclic(bool cyclic) { cyclic_ = cyclic; }
    bool cyclic() const { return cyclic_; }
    int index() const { return index_; }
    void set_index(int index) { index_ = index; }
    // Brings the index into the list, shows its item and enables the arrows
    // that can step.
    void update();

    int on_click(Control* sender, EventArg arg) override;
    bool on_key_down(int code) override;
    bool on_key_up(int code) override;
    void on_focus_lost() override;
    // "index" and "items" besides the nested controls.
    void describe(nlohmann::ordered_json& out, bool with_focus) const override;

    ControlRepeatButton& left() { return left_; }
    ControlRepeatButton& right() { return right_; }
    ControlButton& item() { return item_; }

  private:
    void step(int delta, const ControlRepeatButton& arrow);
    // The child a chooser key presses, or null.
    ControlButtonBase* button_for_key(int code);

    ControlRepeatButton left_;
    ControlRepeatButton right_;
    ControlButton item_;
    int index_ = 0;
    bool cyclic_ = true;
};

}  // namespace tess::skin
