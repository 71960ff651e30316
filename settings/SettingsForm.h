// The settings program's one form, "Settings": the menu bar, the OK button
// that closes it, the tab button and the settings panel it shows. Switching
// the language retranslates both skins, so every text changes at once.
#pragma once

#include "settings/SettingsPanel.h"
#include "skin/controls/button/ControlButton.h"
#include "skin/controls/checkbox/ControlGroup.h"
#include "skin/controls/menu/ControlMenuMain.h"
#include "skin/format/Properties.h"
#include "skin/forms/Form.h"

namespace tess::settings {

class SettingsForm : public skin::Form {
  public:
    // `skin` holds the form; `dialogs` is the second skin, retranslated with it.
    SettingsForm(skin::Properties* skin, skin::Properties* dialogs);

    SettingsPanel& panel() { return panel_; }

    int on_click(skin::Control* sender, skin::EventArg arg) override;
    int on_changed(skin::Control* sender, skin::EventArg arg) override;
    void on_timer(int id) override;
    bool may_close() override;

  private:
    // The language follows the chooser once the input that stepped it is
    // handled: the release of a held arrow steps it twice (the repeat's
    // last step and the click), and the user picked only the last item.
    void switch_language_soon();
    void switch_language_now();
    void switch_language();
    // The panel shows exactly while its tab is checked.
    void update_panel_visibility();

    skin::Properties* skin_;
    skin::Properties* dialogs_;
    skin::ControlMenuMain menu_;
    skin::ControlButton ok_;
    skin::ControlGroup tab_;
    SettingsPanel panel_;
    int language_timer_ = 0;  // while a switch waits
};

}  // namespace tess::settings
