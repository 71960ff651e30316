// An OK button on a Pocket PC: the form's OK command (the title bar's OK
// button) clicks it. Registered with the form for its whole life; "solid"
// decides whether it is also drawn and focusable on the form.
#pragma once

#include "skin/controls/button/ControlButtonImpl.h"

namespace tess::skin {

class ControlButtonImplOKPocket : public ControlButtonImpl {
  public:
    ControlButtonImplOKPocket(ControlButtonBase& button, bool solid);
    ~ControlButtonImplOKPocket() override;
};

}  // namespace tess::skin
