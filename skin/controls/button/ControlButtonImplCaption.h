// A caption button on a Pocket PC: not drawn; its text becomes the title
// of the form's window, at creation and at every change of the text.
#pragma once

#include "skin/controls/button/ControlButtonImpl.h"

namespace tess::skin {

class ControlButtonImplCaption : public ControlButtonImpl {
  public:
    explicit ControlButtonImplCaption(ControlButtonBase& button);

    void on_text_changed(const std::u16string& text) override;

  protected:
    // Sets the window's title; false without a window.
    bool set_title(const std::u16string& text) const;
};

}  // namespace tess::skin
