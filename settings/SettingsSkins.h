// The settings program's two skin handles, opened for the screen as the
// program opens them: "skins/dialogs/dialogs.skin" (the framework's shared
// dialogs), then "skins/vantor.skin" (the one with the "Settings" form),
// with the start-up language loaded into both, dialogs first. The language
// comes from "lng/lng.ini", which the first start creates as English.
#pragma once

#include <windows.h>

#include <memory>

#include "skin/format/Properties.h"

namespace tess::settings {

class SettingsSkins {
  public:
    explicit SettingsSkins(SIZE screen);

    skin::Properties* dialogs() { return dialogs_.get(); }
    skin::Properties* vantor() { return vantor_.get(); }

  private:
    std::unique_ptr<skin::Properties> dialogs_;
    std::unique_ptr<skin::Properties> vantor_;
};

}  // namespace tess::settings
