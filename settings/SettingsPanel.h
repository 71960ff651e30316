// The settings panel ("panel_white_list"): the interface-language chooser
// with its caption, and the list of keyboard layouts with theirs. A tap on
// a row ticks or unticks its layout at once; the chooser's changes go up to
// the form, which switches the language.
#pragma once

#include <string>

#include "settings/LayoutGrid.h"
#include "skin/controls/button/ControlButton.h"
#include "skin/controls/chooser/ControlChooser.h"
#include "skin/controls/panel/ControlPanel.h"

namespace tess::settings {

class SettingsPanel : public skin::ControlPanel {
  public:
    SettingsPanel(skin::FormBase& container, const std::u16string& name);

    skin::ControlChooser& chooser() { return chooser_; }
    LayoutGrid& grid() { return grid_; }

    int on_item_click(skin::Control* sender, skin::EventArg arg) override;
    int on_changed(skin::Control* sender, skin::EventArg arg) override;

  private:
    skin::ControlChooser chooser_;
    LayoutGrid grid_;
    skin::ControlButton language_caption_;
    skin::ControlButton layouts_caption_;
};

}  // namespace tess::settings
