// An OK button where there are soft keys: the left soft key's entry, and
// also the form's OK button for the window's OK command. "solid" decides
// whether it is drawn and focusable on the form as well.
#pragma once

#include "skin/controls/button/ControlButtonImplSoftKey.h"

namespace tess::skin {

class ControlButtonImplOKSoftKey : public ControlButtonImplSoftKey {
  public:
    ControlButtonImplOKSoftKey(ControlButtonBase& button, bool solid);
    ~ControlButtonImplOKSoftKey() override;
};

}  // namespace tess::skin
