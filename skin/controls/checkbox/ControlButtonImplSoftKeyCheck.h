// A check box as an entry of the right soft key's menu: the soft-key entry
// of a button whose check mark follows the check box; every change of the
// check state makes the form build its menus again.
#pragma once

#include "skin/controls/button/ControlButtonImplSoftKey.h"

namespace tess::skin {

class ControlCheckBox;

class ControlButtonImplSoftKeyCheck : public ControlButtonImplSoftKey {
  public:
    explicit ControlButtonImplSoftKeyCheck(ControlCheckBox& check_box);

    void make_item(MenuItem& item, bool single) const override;

  private:
    ControlCheckBox& check_box_;
};

}  // namespace tess::skin
