// A radio button: a check box that belongs to the group of its container's
// radio buttons with the same "Group" name. Checking one unchecks the
// others; asking a member to uncheck does nothing, so a group keeps its
// checked member until another is checked.
#pragma once

#include "skin/controls/checkbox/ControlCheckBox.h"

namespace tess::skin {

class ControlGroup : public ControlCheckBox {
  public:
    ControlGroup(FormBase& container, const std::u16string& name,
                 ConfigMode mode = ConfigMode::Form);
    ~ControlGroup() override;

    // Checks an unchecked member: the others of its group are unchecked
    // first (each telling its change), then this one, then a click at its
    // position is told to the container. Anything else does nothing.
    void set_checked(bool checked) override;

    const std::u16string& group() const { return group_; }

  private:
    std::u16string group_;
};

}  // namespace tess::skin
