// The edit field of a Pocket PC: the field draws and edits its text
// itself, so there is nothing for the implementation to do.
#pragma once

#include "skin/controls/edit/EditImpl.h"

namespace tess::skin {

class ControlEditImpl : public EditImpl {
  public:
    ControlEditImpl() : EditImpl(true) {}
    void set_input_mode(const std::u16string&) override {}
    void set_text(const std::u16string&) override {}
    bool focus() override { return false; }
    void set_selection(int, int) override {}
    void set_read_only(bool) override {}
    void set_visible(bool) override {}
    void on_focus_gained() override {}
    void on_focus_lost() override {}
    void set_rect(POINT, SIZE) override {}
};

}  // namespace tess::skin
