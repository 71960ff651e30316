// A caption button on a Smartphone: as on a Pocket PC, and then the title
// bar (the shell's "tray" window) is asked to repaint, since it shows the
// title of the window in front.
#pragma once

#include "skin/controls/button/ControlButtonImplCaption.h"

namespace tess::skin {

class ControlButtonImplCaptionSmartphone : public ControlButtonImplCaption {
  public:
    explicit ControlButtonImplCaptionSmartphone(ControlButtonBase& button);

    void on_text_changed(const std::u16string& text) override;

  private:
    // Logs the new title and asks the title bar to repaint it.
    void tell_title_bar(const std::u16string& text) const;
};

}  // namespace tess::skin
