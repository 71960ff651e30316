// A close button on a Smartphone: not on the form but an entry of the
// right soft key's menu; choosing it asks the form's window to close.
#pragma once

#include "skin/controls/button/ControlButtonImplSoftKey.h"

namespace tess::skin {

class ControlButtonCloseSmartphone : public ControlButtonImplSoftKey {
  public:
    explicit ControlButtonCloseSmartphone(ControlButtonBase& button);

    void on_click(const ClickRecord& click) override;
};

}  // namespace tess::skin
