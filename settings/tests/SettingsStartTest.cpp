// The program's start: the interface language chosen from "lng/lng.ini",
// written as English by the first start, and loaded into both skins before
// any form exists.
#include <gtest/gtest.h>

#include <optional>

#include "platform/device/Utf.h"
#include "settings/tests/SettingsProgram.h"

using namespace tess;
using namespace tess::settings;
using namespace tess::settings::test;

TEST(SettingsStart, TheLanguageComesFromItsFileWhichTheFirstStartWrites) {
    struct Case {
        const char* what;
        std::optional<std::u16string> lng_ini;  // as found; nothing: no file
        std::u16string after;                   // the file after the start
        const char* caption;                    // the language caption shown
    };
    const Case cases[] = {
        {"first start", std::nullopt, u"language english\n", "Interface language"},
        {"no language key", u"colour blue\n", u"language english\n", "Interface language"},
        {"written by hand in capitals", u"language GERMAN\n", u"language GERMAN\n",
         "Sprache der Oberfl\xC3\xA4"
         "che"},
        // The skin's own text is its key.
        {"a language without its file", u"language klingon\n", u"language klingon\n",
         "InterfaceLanguage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device::TestDevice device;
        ASSERT_TRUE(lay_shipped_tree(device));
        ASSERT_FALSE(resource_text(u"lng/lng.ini")) << "shipped without a choice";
        if (c.lng_ini) {
            tess::test::put_bytes(resource_root() + u"lng/lng.ini",
                                  tess::test::utf16_file(*c.lng_ini));
        }
        Application app(nullptr);
        const auto& s = device::Device::settings();
        SettingsSkins skins(SIZE{s.screen_width, s.screen_height});
        // Before any form is made.
        EXPECT_EQ(resource_text(u"lng/lng.ini"), c.after);
        const std::u16string panel =
            skins.vantor()->get_string(u"Settings", u"panel_white_list", u"FormTemplate", u"");
        EXPECT_EQ(platform::to_utf8(
                      skins.vantor()->get_string(panel, u"InterfaceLanguage", u"Text", u"")),
                  c.caption);
    }
}
