// The settings form on a device with the shipped tree, used with the
// stylus: ticking by the mark or the name, unticking everything, the
// language chooser's arrows tapped round the whole list and held, and the
// tab that the skin leaves unchecked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_files/KeyValueFile.h"
#include "platform/device/FaultInjection.h"
#include "platform/device/Utf.h"
#include "settings/tests/SettingsProgram.h"

using namespace tess;
using namespace tess::settings::test;
using tess::device::MessagePump;
using tess::device::Stylus;

namespace {

std::string utf8(const std::u16string& text) {
    return platform::to_utf8(text);
}

// "layouts/layouts.ini" as the settings program writes it for these rows.
std::u16string active_file_of(const std::vector<std::string>& rows) {
    std::u16string text;
    for (const std::string& row : rows) {
        // rfind() with position 0 is a starts-with test. "[x] english" loses its four-character
        // mark and becomes "english= " and a line feed; an unticked row adds nothing. Lines keep
        // the order of the rows.
        if (row.rfind("[x] ", 0) == 0) {
            text += platform::from_utf8(row.substr(4)) + u"= \n";
        }
    }
    return text;
}

// Counts how often a skin's texts are retranslated.
struct Retranslations : skin::PropertiesListener {
    // The listener is registered for exactly its own lifetime, so it must go before the skin does.
    // The tests declare it after the SettingsProgram, which makes it the first to be destroyed.
    explicit Retranslations(skin::Properties* skin) : skin_(skin) { skin_->add_listener(this); }
    ~Retranslations() override { skin_->remove_listener(this); }
    void reload_properties() override { ++count; }
    int count = 0;

  private:
    skin::Properties* skin_;
};

}  // namespace

// Two taps on the same spot must bring back both the list and the file. Offset 10 falls inside the
// mark's cell and 120 beyond it, so the two cases cover column 0 and column 1.
TEST(SettingsForm, ARowTicksAndUnticksByItsMarkAndByItsName) {
    struct Case {
        const char* what;
        int dx;  // from the row's left edge; the mark's cell is 20 wide
    };
    const Case cases[] = {{"the mark", 10}, {"the name", 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsProgram p;
        ASSERT_TRUE(p.laid);
        const std::vector<std::string> before = p.layout_rows();
        // The expected rows below are built on french starting unticked, so a different start
        // stops the test here.
        ASSERT_EQ(before[1], "[ ] french");
        SettingsProgram::press(p.point_in(SettingsProgram::kGrid, 1, c.dx));
        std::vector<std::string> ticked = before;
        ticked[1] = "[x] french";
        EXPECT_EQ(p.layout_rows(), ticked);
        EXPECT_EQ(resource_text(u"layouts/layouts.ini"), active_file_of(ticked));
        SettingsProgram::press(p.point_in(SettingsProgram::kGrid, 1, c.dx));
        EXPECT_EQ(p.layout_rows(), before);
        EXPECT_EQ(resource_text(u"layouts/layouts.ini"), active_file_of(before));
    }
}

// Taps inside the grid but under its rows, and expects neither the list nor the file to change.
TEST(SettingsForm, ATapBelowTheLastRowTicksNothing) {
    SettingsProgram p;
    ASSERT_TRUE(p.laid);
    const std::vector<std::string> before = p.layout_rows();
    const auto file = resource_text(u"layouts/layouts.ini");
    const skin::Description all = p.describe();
    const skin::Description* grid = SettingsProgram::find(all, SettingsProgram::kGrid);
    ASSERT_NE(grid, nullptr);
    const auto& last = (*grid)["rows"].back()["rect"];
    // A rect is read as left, top, width, height, so top plus height is the bottom edge. A last
    // row at 150 with height 20 gives 170.
    const int below = last[1].get<int>() + last[3].get<int>();
    // The tap must still land on the grid; outside it, unchanged rows would prove nothing about
    // the list.
    ASSERT_LT(below + 2, (*grid)["rect"][1].get<int>() + (*grid)["rect"][3].get<int>())
        << "the list leaves no room below its rows";
    // The offset is measured from the grid's top: with the row's bottom at 170 and the grid's top
    // at 50, it is 170 + 2 - 50 = 122.
    SettingsProgram::press(p.point_in(SettingsProgram::kGrid, std::nullopt, 100,
                                      below + 2 - (*grid)["rect"][1].get<int>()));
    EXPECT_EQ(p.layout_rows(), before);
    EXPECT_EQ(resource_text(u"layouts/layouts.ini"), file);
}

// Unticks the rows one by one through the stylus, then restarts to see which layout is ticked when
// the file names none.
TEST(SettingsForm, UntickingEveryLayoutLeavesNoKeyAndTheNextStartTicksEnglish) {
    SettingsProgram p;
    ASSERT_TRUE(p.laid);
    std::vector<std::string> rows = p.layout_rows();
    ASSERT_EQ(rows.size(), 7u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only ticked rows are tapped, since a tap on an unticked one would tick it.
        if (rows[i].rfind("[x] ", 0) == 0) {
            SettingsProgram::press(p.point_in(SettingsProgram::kGrid, static_cast<int>(i)));
        }
    }
    for (const std::string& row : p.layout_rows()) {
        EXPECT_EQ(row.substr(0, 4), "[ ] ") << row;
    }
    EXPECT_EQ(resource_text(u"layouts/layouts.ini"), u"") << "only the byte-order mark";

    p.restart();
    rows = p.layout_rows();
    for (const std::string& row : rows) {
        // A ticked row other than english fails here. The file comparison after the loop pins
        // english itself.
        EXPECT_EQ(row.substr(0, 4), row == "[x] english" ? "[x] " : "[ ] ") << row;
    }
    EXPECT_EQ(resource_text(u"layouts/layouts.ini"), u"english= \n");
}

// Every text of both skins follows the chooser at once: the title, the OK
// button, the tab, both captions, and the dialogs' buttons.
TEST(SettingsForm, TheRightArrowGoesRoundEveryLanguageRetranslatingEveryText) {
    SettingsProgram p;
    ASSERT_TRUE(p.laid);
    skin::Properties& vantor = *p.skins->vantor();
    skin::Properties& dialogs = *p.skins->dialogs();
    // The captions belong to the form named by the panel's FormTemplate, so their keys are looked
    // up there and not under "Settings".
    const std::u16string panel =
        vantor.get_string(u"Settings", u"panel_white_list", u"FormTemplate", u"");
    auto key_of = [&](skin::Properties& skin, const std::u16string& form,
                      const std::u16string& control) {
        // Reads the control's own Text entry, which serves as the key into a language table. A
        // missing control or entry gives an empty key, which the lookup in the table then reports.
        const auto node = skin.impl().node_for(form, control);
        const auto key = node ? skin.impl().string(*node, u"Text") : std::nullopt;
        return key.value_or(u"");
    };
    struct Text {
        std::string path;  // on the form
        std::u16string key;
    };
    const std::vector<Text> texts = {
        {"title", key_of(vantor, u"Settings", u"title")},
        {"btnOk", key_of(vantor, u"Settings", u"btnOk")},
        {"btn_white_list", key_of(vantor, u"Settings", u"btn_white_list")},
        {"panel_white_list.InterfaceLanguage", key_of(vantor, panel, u"InterfaceLanguage")},
        {"panel_white_list.ActiveLayouts", key_of(vantor, panel, u"ActiveLayouts")},
    };
    const std::u16string dialog_ok = key_of(dialogs, u"Message", u"btnOk");

    const skin::Description first = p.describe();
    const auto& chooser = *SettingsProgram::find(first, SettingsProgram::kChooser);
    const std::vector<std::string> items = chooser["items"].get<std::vector<std::string>>();
    ASSERT_EQ(items.size(), 7u);
    ASSERT_EQ(items[0], "english");
    // Starts at 1 because english is already chosen. With seven items, step 1 expects items[1] and
    // step 7 expects items[0], so the last tap checks that the chooser wraps round.
    for (size_t step = 1; step <= items.size(); ++step) {
        const std::string& language = items[step % items.size()];
        SCOPED_TRACE(language);
        SettingsProgram::press(p.point_in(std::string(SettingsProgram::kChooser) + ".btnRight"),
                               100);
        EXPECT_EQ(p.text_of(std::string(SettingsProgram::kChooser) + ".btnItem"), language);
        // The expected texts come from the language's own file, so the test holds no translations
        // itself.
        const KeyValueFile table(resource_root() + u"lng/" + platform::from_utf8(language) +
                                 u".lng");
        ASSERT_FALSE(table.table.empty());
        for (const Text& text : texts) {
            ASSERT_EQ(table.table.count(text.key), 1u) << utf8(text.key);
            EXPECT_EQ(p.text_of(text.path), utf8(table.table.at(text.key))) << text.path;
        }
        // This button is not on the settings form, so its text is asked of the dialogs skin
        // directly.
        EXPECT_EQ(utf8(dialogs.get_string(u"Message", u"btnOk", u"Text", u"")),
                  utf8(table.table.at(dialog_ok)));
        EXPECT_EQ(resource_text(u"lng/lng.ini"),
                  u"language " + platform::from_utf8(language) + u"\n");
    }
}

// Separates the chooser's display from the switch: while the arrow is down only the item changes,
// and after the release each skin is retranslated once.
TEST(SettingsForm, AHeldArrowStepsWithoutSwitchingAndSwitchesOnceAtTheRelease) {
    SettingsProgram p;
    ASSERT_TRUE(p.laid);
    // Registered after the program has started, so texts loaded during start-up are not counted.
    Retranslations vantor(p.skins->vantor()), dialogs(p.skins->dialogs());
    const std::string item = std::string(SettingsProgram::kChooser) + ".btnItem";
    const std::string caption = "panel_white_list.InterfaceLanguage";
    const std::string english_caption = p.text_of(caption);
    const POINT right = p.point_in(std::string(SettingsProgram::kChooser) + ".btnRight");

    Stylus::down(right.x, right.y);
    // Steps at 0.5, 0.75 and 0.875 s: three languages on.
    MessagePump::advance_and_dispatch(900);
    EXPECT_EQ(p.text_of(item), "greek");
    EXPECT_EQ(p.text_of(caption), english_caption) << "no switch while the arrow is held";
    EXPECT_EQ(resource_text(u"lng/lng.ini"), u"language english\n");
    EXPECT_EQ(vantor.count, 0);

    Stylus::up(right.x, right.y);
    // Lets the timer started by the change run out; the switch happens in its tick.
    MessagePump::run_until_idle();
    Stylus::reset();
    // Read again after the release, because letting go steps the chooser further and "greek" need
    // not be the final choice.
    const std::string chosen = p.text_of(item);
    const KeyValueFile table(resource_root() + u"lng/" + platform::from_utf8(chosen) + u".lng");
    EXPECT_EQ(p.text_of(caption), utf8(table.table.at(u"InterfaceLanguage")));
    EXPECT_EQ(resource_text(u"lng/lng.ini"), u"language " + platform::from_utf8(chosen) + u"\n");
    EXPECT_EQ(vantor.count, 1) << "one switch at the release";
    EXPECT_EQ(dialogs.count, 1);
}

// Closes the form while the language timer still waits, so the switch has to come from
// may_close().
TEST(SettingsForm, AChoiceMadeJustBeforeTheCloseIsSaved) {
    SettingsProgram p;
    ASSERT_TRUE(p.laid);
    Retranslations vantor(p.skins->vantor());
    const POINT right = p.point_in(std::string(SettingsProgram::kChooser) + ".btnRight");
    // The tap and the close handled before anything else is.
    Stylus::down(right.x, right.y);
    // Handles just what is pending. Running until idle here would let the timer fire, and the
    // close would have nothing left to save.
    MessagePump::dispatch_pending();
    Stylus::up(right.x, right.y);
    MessagePump::dispatch_pending();
    Stylus::reset();
    ASSERT_EQ(vantor.count, 0) << "the switch was not waiting";
    p.form->close();
    MessagePump::run_until_idle();
    // Exactly one: the close stops the timer before switching, so running until idle afterwards
    // does not switch again.
    EXPECT_EQ(vantor.count, 1);
    EXPECT_EQ(resource_text(u"lng/lng.ini"), u"language french\n");
}

// A full disk loses a write, not what the user sees: the list and the texts
// show the choice, the old file stays whole, and the next write carries
// the whole list again.
TEST(SettingsForm, AFailedWriteKeepsTheChoiceOnScreenAndTheNextOneSavesAll) {
    SettingsProgram p;
    ASSERT_TRUE(p.laid);
    const std::vector<std::string> before = p.layout_rows();
    const auto file_before = resource_text(u"layouts/layouts.ini");
    const std::string caption = "panel_white_list.InterfaceLanguage";
    const std::string english_caption = p.text_of(caption);
    // Both taps below run under this fault, one writing the layouts file and the other the
    // language file; each file is expected to keep its old content.
    device::FaultInjection::fail_nth(device::FaultOp::Write, 1, device::FaultKind::DiskFull, true);
    SettingsProgram::press(p.point_in(SettingsProgram::kGrid, 1));
    SettingsProgram::press(p.point_in(std::string(SettingsProgram::kChooser) + ".btnRight"));
    device::FaultInjection::clear();
    std::vector<std::string> rows = before;
    rows[1] = "[x] french";
    EXPECT_EQ(p.layout_rows(), rows);
    EXPECT_EQ(resource_text(u"layouts/layouts.ini"), file_before);
    EXPECT_NE(p.text_of(caption), english_caption) << "the texts switched all the same";
    EXPECT_EQ(resource_text(u"lng/lng.ini"), u"language english\n");

    SettingsProgram::press(p.point_in(SettingsProgram::kGrid, 2));
    // German starts ticked, so one tap unticks it.
    rows[2] = "[ ] german";
    EXPECT_EQ(p.layout_rows(), rows);
    // This tap changed only german, yet french must be in the file too: toggle() writes all
    // entries, including the mark whose own write failed.
    EXPECT_EQ(resource_text(u"layouts/layouts.ini"), active_file_of(rows));
}

// The shipped skin leaves the tab unchecked on every screen (a check box
// starts unchecked); the form checks it, and so shows its panel.
TEST(SettingsForm, TheTabThatTheSkinLeavesUncheckedIsCheckedAndShowsThePanel) {
    struct Case {
        const char* what;
        int width, height, dpi;
        device::DeviceClass device_class;
    };
    const Case cases[] = {
        {"portrait", 240, 320, 96, device::DeviceClass::PocketPC},
        {"landscape", 320, 240, 96, device::DeviceClass::PocketPC},
        {"192 dpi", 480, 640, 192, device::DeviceClass::PocketPC},
        {"smartphone", 176, 220, 96, device::DeviceClass::Smartphone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device::SettingsOverrides o;
        o.screen_width = c.width;
        o.screen_height = c.height;
        o.dpi = c.dpi;
        o.device_class = c.device_class;
        SettingsProgram p({}, o);
        ASSERT_TRUE(p.laid);
        // Establishes that the skin supplies no tick, so the checked tab seen below comes from the
        // form's constructor.
        EXPECT_EQ(p.skins->vantor()->get_count(u"Settings", u"btn_white_list", u"Checked", 0), 0)
            << "the skin checks the tab itself";
        const skin::Description all = p.describe();
        const skin::Description* tab = SettingsProgram::find(all, "btn_white_list");
        const skin::Description* panel = SettingsProgram::find(all, SettingsProgram::kPanel);
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ((*tab)["checked"], true);
        // Visibility follows from the tick: the constructor checks the tab first and only then
        // calls update_panel_visibility().
        EXPECT_EQ((*panel)["visible"], true);
    }
}
