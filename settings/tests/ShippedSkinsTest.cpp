// The settings program's skins and language files as they ship: laid into
// a device of each kind by the script the emulator uses, and read the way
// the program reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/fonts/TextDrawing.h"
#include "common/paths/AppPaths.h"
#include "common/text_files/KeyValueFile.h"
#include "platform/device/Device.h"
#include "platform/device/TestDevice.h"
#include "skin/application/Application.h"
#include "skin/format/DeviceClass.h"
#include "skin/format/Properties.h"

using namespace tess;
using namespace tess::skin;

namespace {

std::string utf8(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

// Succeeds only when the script exits with 0. Both paths stand in single quotes so that the shell
// keeps a path with spaces in one piece. The script's output is left visible in the test log.
bool lay(const device::TestDevice& device) {
    const std::string command =
        "'" TESS_STAGED_LAY_SCRIPT "' --reset '" + device.root().string() + "'";
    return std::system(command.c_str()) == 0;
}

// A shipped skin opened as the program opens it: the screen's size and a
// work area the skin store works out.
std::unique_ptr<Properties> open_skin(const std::u16string& name) {
    // The screen size is read from the current device, so the device with the wanted overrides has
    // to exist before this call; in the fixture that is device_.
    const auto& s = device::Device::settings();
    return std::make_unique<Properties>(resource_root() + u"skins/" + name,
                                        SIZE{s.screen_width, s.screen_height}, SIZE{0, 0});
}

// One device to run the skin tests on, with the results expected there. The name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct Screen {
    const char* name;
    device::SettingsOverrides overrides;
    // The scale the opened skin has to report: 1 in the rows with 96 dpi, 2 in those with 192 dpi.
    int scale;
    POINT settings_size;  // the chosen "Settings" variant, in device pixels
};

// Sets these four values and leaves the other overrides as they are by default, so that a device
// fits on one row of the table below.
device::SettingsOverrides screen(int w, int h, int dpi, device::DeviceClass device_class) {
    device::SettingsOverrides o;
    o.screen_width = w;
    o.screen_height = h;
    o.dpi = dpi;
    o.device_class = device_class;
    return o;
}

using device::DeviceClass;
// The high-resolution rows expect twice the size of their plain counterparts: 240 x 188 becomes
// 480 x 376. PocketPcPortrait and Smartphone have the same 240 x 320 screen but expect heights of
// 188 and 266, so the device class takes part in choosing the variant, not just the screen size.
const Screen kScreens[] = {
    {"PocketPcPortrait", screen(240, 320, 96, DeviceClass::PocketPC), 1, {240, 188}},
    {"PocketPcLandscape", screen(320, 240, 96, DeviceClass::PocketPC), 1, {320, 188}},
    {"PocketPcPortraitHighDpi", screen(480, 640, 192, DeviceClass::PocketPC), 2, {480, 376}},
    {"PocketPcLandscapeHighDpi", screen(640, 480, 192, DeviceClass::PocketPC), 2, {640, 376}},
    {"SmartphoneSmall", screen(176, 220, 96, DeviceClass::Smartphone), 1, {176, 168}},
    {"Smartphone", screen(240, 320, 96, DeviceClass::Smartphone), 1, {240, 266}},
};

// Gives each test a device of the kind in its parameter, the shipped tree laid into it, and an
// application object. Tests open their skins in their own bodies, so the skins are gone before the
// members are destroyed.
class ShippedSkins : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
        // The framework asks the device's class once per process.
        forget_device_class();
        // A failure here makes googletest skip the test body, so no test reads a tree that was not
        // laid; TearDown still runs.
        ASSERT_TRUE(lay(device_));
    }
    // Drops the class again, so that a later test in this process with another kind of device does
    // not get this device's answer.
    void TearDown() override { forget_device_class(); }

    // The fallback of -1, -1 is a place that no control inside its form can have, so a position
    // that comes back as the fallback fails the checks for 0 in expect_inside.
    POINT control_point(Properties& skin, const std::u16string& form, const std::u16string& control,
                        const std::u16string& name) {
        return skin.get_point(form, control, name, POINT{-1, -1});
    }

    // Every control lies inside its form's chosen variant.
    void expect_inside(Properties& skin, const std::u16string& form,
                       const std::vector<std::u16string>& controls) {
        const POINT size = skin.get_form_point(form, u"Size", POINT{0, 0});
        for (const std::u16string& control : controls) {
            SCOPED_TRACE(utf8(form + u"/" + control));
            const POINT at = control_point(skin, form, control, u"Position");
            const POINT extent = control_point(skin, form, control, u"Size");
            // A control may touch the edges: on a form 240 wide, one at x 200 with a width of 40
            // ends at 240 and passes, while a width of 41 fails.
            EXPECT_GE(at.x, 0);
            EXPECT_GE(at.y, 0);
            EXPECT_LE(at.x + extent.x, size.x);
            EXPECT_LE(at.y + extent.y, size.y);
        }
    }

    // A panel's template is chosen by the work area; the variant chosen must
    // be the one drawn for the panel that holds it.
    std::u16string expect_template_fits(Properties& skin, const std::u16string& form,
                                        const std::u16string& panel) {
        // Returns the template's name because it serves as the form name for the controls inside
        // the panel, and so for a panel nested in it. The checks are EXPECT and not ASSERT, since
        // googletest allows fatal assertions only in functions returning void.
        const std::u16string name = skin.get_string(form, panel, u"FormTemplate", u"");
        EXPECT_FALSE(name.empty()) << utf8(panel);
        const POINT template_size = skin.get_form_point(name, u"Size", POINT{0, 0});
        const POINT panel_size = control_point(skin, form, panel, u"Size");
        EXPECT_EQ(template_size.x, panel_size.x) << utf8(name);
        EXPECT_EQ(template_size.y, panel_size.y) << utf8(name);
        return name;
    }

    device::TestDevice device_{GetParam().overrides};
    Application app_{nullptr};
};

// Goes from the outside in: the form, the panel's template found through the form, then the
// chooser's template found through that panel. Each step needs the name the previous one returned.
TEST_P(ShippedSkins, SettingsFormFitsTheScreenWithEveryControlTheProgramAsksFor) {
    const Screen& screen = GetParam();
    auto vantor = open_skin(u"vantor.skin");
    ASSERT_TRUE(vantor->impl().valid()) << "a picture failed to load";
    EXPECT_EQ(vantor->impl().scale(), screen.scale);

    const POINT size = vantor->get_form_point(u"Settings", u"Size", POINT{0, 0});
    EXPECT_EQ(size.x, screen.settings_size.x);
    EXPECT_EQ(size.y, screen.settings_size.y);
    expect_inside(*vantor, u"Settings", {u"btn_white_list", u"btnOk", u"panel_white_list"});
    vantor->get_string(u"Settings", u"MenuMain", u"Text", u"");

    const std::u16string panel = expect_template_fits(*vantor, u"Settings", u"panel_white_list");
    expect_inside(*vantor, panel,
                  {u"InterfaceLanguage", u"panelBoost", u"ActiveLayouts", u"gridProjects"});
    const std::u16string chooser = expect_template_fits(*vantor, panel, u"panelBoost");
    expect_inside(*vantor, chooser, {u"btnLeft", u"btnItem", u"btnRight"});

    // The grid's check pictures and its scroll-bar kinds with their parts.
    const auto grid = vantor->impl().node_for(panel, u"gridProjects");
    // Fatal, because the node is dereferenced in the lines that follow.
    ASSERT_TRUE(grid);
    EXPECT_TRUE(vantor->impl().picture(*grid, u"Check"));
    EXPECT_TRUE(vantor->impl().picture(*grid, u"CheckOff"));
    // Follows two links: the grid's property names a scroll-bar kind, and that kind names its four
    // parts. With two kinds this looks up 2 x 4 = 8 "Normal" pictures on each screen.
    for (const char16_t* kind_property : {u"KindScroll", u"KindHScroll"}) {
        const std::u16string kind = vantor->get_string(panel, u"gridProjects", kind_property, u"");
        ASSERT_FALSE(kind.empty());
        for (const char16_t* part : {u"KindMin", u"KindMax", u"KindSpace", u"KindTrack"}) {
            const std::u16string part_kind = vantor->get_string(u"", kind, part, u"");
            const auto node = vantor->impl().node_for(u"", part_kind);
            ASSERT_TRUE(node) << utf8(kind) << " " << utf8(part);
            EXPECT_TRUE(vantor->impl().picture(*node, u"Normal")) << utf8(part_kind);
        }
    }
}

TEST_P(ShippedSkins, DialogFitsTheScreen) {
    auto dialogs = open_skin(u"dialogs/dialogs.skin");
    ASSERT_TRUE(dialogs->impl().valid()) << "a picture failed to load";
    const POINT size = dialogs->get_form_point(u"Message", u"Size", POINT{0, 0});
    // The limit is the work area that the skin store worked out, which may be smaller than the
    // screen.
    const POINT work = {static_cast<LONG>(dialogs->impl().work_area().cx),
                        static_cast<LONG>(dialogs->impl().work_area().cy)};
    // The fallback size of 0, 0 would pass both upper limits below, so this check is what catches
    // a form without a width.
    EXPECT_GT(size.x, 0);
    EXPECT_LE(size.x, work.x);
    EXPECT_LE(size.y, work.y);
    expect_inside(*dialogs, u"Message", {u"lblText"});
}

// Every text of the skins that is a key is in every language file, so no
// screen shows a raw key whatever language is chosen.
TEST_P(ShippedSkins, EveryTextOfTheSkinsIsTranslatedInEveryLanguage) {
    auto vantor = open_skin(u"vantor.skin");
    auto dialogs = open_skin(u"dialogs/dialogs.skin");
    // The panel's template depends on the screen, so its name is looked up here and the list of
    // texts is built from it at run time.
    const std::u16string panel =
        vantor->get_string(u"Settings", u"panel_white_list", u"FormTemplate", u"");
    // The skin pointer is borrowed from the two owners above, which outlive the list.
    struct Text {
        Properties* skin;
        std::u16string form, control;
    };
    const std::vector<Text> texts = {
        {vantor.get(), u"Settings", u"title"},          {vantor.get(), u"Settings", u"btnOk"},
        {vantor.get(), u"Settings", u"btn_white_list"}, {vantor.get(), panel, u"InterfaceLanguage"},
        {vantor.get(), panel, u"ActiveLayouts"},        {dialogs.get(), u"Message", u"btnOk"},
        {dialogs.get(), u"Message", u"btnCancel"},
    };
    for (const char16_t* language :
         {u"english", u"german", u"french", u"spanish", u"russian", u"greek", u"italian"}) {
        const std::u16string file = resource_root() + u"lng/" + language + u".lng";
        ASSERT_TRUE(vantor->load_strings(file)) << utf8(language);
        ASSERT_TRUE(dialogs->load_strings(file));
        // The same file is parsed a second time into a plain table, so that the test can ask for a
        // key directly instead of judging by a translated text.
        const KeyValueFile table(file);
        for (const Text& text : texts) {
            const auto node = text.skin->impl().node_for(text.form, text.control);
            ASSERT_TRUE(node);
            const auto key = text.skin->impl().string(*node, u"Text");
            ASSERT_TRUE(key) << utf8(text.control);
            // The text stored at the skin's node is the key itself, so it must be found in the
            // table of the language being tried.
            EXPECT_EQ(table.table.count(*key), 1u) << utf8(language) << " lacks " << utf8(*key);
        }
    }
}

// Every caption of the settings form is drawn whole in every language: the
// longest translation fits its control in each of the control's looks.
TEST_P(ShippedSkins, EveryCaptionFitsItsControlInEveryLanguage) {
    auto vantor = open_skin(u"vantor.skin");
    const std::u16string panel =
        vantor->get_string(u"Settings", u"panel_white_list", u"FormTemplate", u"");
    // A caption with the looks it is drawn in. A look may have a font of its own, so one text can
    // need a different width in each.
    struct Caption {
        std::u16string form, control;
        std::vector<std::u16string> looks;
    };
    const std::vector<Caption> captions = {
        {u"Settings", u"btn_white_list", {u"Normal", u"CheckedNormal"}},
        {panel, u"InterfaceLanguage", {u"Normal"}},
        {panel, u"ActiveLayouts", {u"Normal"}},
    };
    for (const char16_t* language :
         {u"english", u"german", u"french", u"spanish", u"russian", u"greek", u"italian"}) {
        ASSERT_TRUE(vantor->load_strings(resource_root() + u"lng/" + language + u".lng"));
        for (const Caption& caption : captions) {
            const std::u16string text = vantor->strings().translate(
                vantor->get_string(caption.form, caption.control, u"Text", u""));
            // Only the width is checked, against the control's full width; the text's height plays
            // no part here.
            const LONG width = control_point(*vantor, caption.form, caption.control, u"Size").x;
            for (const std::u16string& look : caption.looks) {
                const FontRef font = vantor->get_font(caption.form, caption.control, look, {});
                // Fatal, since a width measured with an empty font would say nothing about the
                // caption.
                ASSERT_FALSE(font.empty()) << utf8(caption.control + u" " + look);
                EXPECT_LE(measureText(font, text).cx, width)
                    << utf8(language) << ": " << utf8(caption.control) << " cuts its text";
            }
        }
    }
}

// Runs each TEST_P once per row of kScreens, under names such as
// "Screens/ShippedSkins.DialogFitsTheScreen/Smartphone".
INSTANTIATE_TEST_SUITE_P(Screens, ShippedSkins, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                             return std::string(param.param.name);
                         });

// The translations carry exactly the English file's keys, each with a text.
TEST(ShippedLanguages, EveryLanguageHasEveryKeyOfEnglishAndNoOther) {
    // A device with default settings is enough, as these checks look at the language files alone
    // and open no skin.
    device::TestDevice device;
    ASSERT_TRUE(lay(device));
    // Not shipped: the program's first start writes the choice.
    EXPECT_FALSE(KeyValueFile().load(resource_root() + u"lng/lng.ini"));
    const KeyValueFile english(resource_root() + u"lng/english.lng");
    // Guards the loops below: with an empty English table they would have nothing to compare and
    // would pass for missing keys.
    ASSERT_GE(english.table.size(), 10u);
    for (const auto& [key, text] : english.table) {
        EXPECT_FALSE(text.empty()) << utf8(key);
    }
    for (const char16_t* language :
         {u"german", u"french", u"spanish", u"russian", u"greek", u"italian"}) {
        SCOPED_TRACE(utf8(language));
        const KeyValueFile translated(resource_root() + u"lng/" + language + u".lng");
        // Checked in both directions, because equal counts prove nothing: a file with one key
        // missing and one extra has as many keys as the English one.
        for (const auto& [key, text] : english.table) {
            EXPECT_EQ(translated.table.count(key), 1u) << "missing " << utf8(key);
        }
        for (const auto& [key, text] : translated.table) {
            EXPECT_EQ(english.table.count(key), 1u) << "extra " << utf8(key);
            EXPECT_FALSE(text.empty()) << utf8(key);
        }
    }
}

}  // namespace
