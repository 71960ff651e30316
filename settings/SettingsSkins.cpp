/*
 * Opens both skins, then loads one language's texts into each. Without a language file the
 * constructor still finishes with both handles set, so dialogs() and vantor() return usable
 * pointers for as long as this object lives.
 */
#include "settings/SettingsSkins.h"

#include <string>

#include "common/paths/AppPaths.h"
#include "resources/languages/Languages.h"

namespace tess::settings {

SettingsSkins::SettingsSkins(SIZE screen) {
    const std::u16string root = resource_root();
    dialogs_ = std::make_unique<skin::Properties>(root + u"skins/dialogs/dialogs.skin", screen,
                                                  SIZE{0, 0});
    vantor_ = std::make_unique<skin::Properties>(root + u"skins/vantor.skin", screen, SIZE{0, 0});
    // A missing language file leaves the skins' own texts.
    if (const auto file = language_file_path(startup_language())) {
        dialogs_->load_strings(*file);
        vantor_->load_strings(*file);
    }
}

}  // namespace tess::settings
