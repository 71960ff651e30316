// The script commands on the shell's menus: `describe` adds the menu bar's
// buttons and, while a popup is open, its entries; `tap-menu` taps a bar
// button and then an entry of the popup it opened (the script goes on
// while the popup waits); a text no menu shows stops the script with
// exit status 2, and a script that ends with the popup open cancels it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "emulator/Emulator.h"
#include "emulator/ScriptRunner.h"
#include "emulator/tests/ScriptRun.h"
#include "emulator/tests/FakeSources.h"
#include "platform/device/MenuViews.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Screen.h"
#include "platform/device/Stylus.h"
#include "skin/application/Application.h"
#include "skin/controls/button/ControlButton.h"
#include "skin/controls/button/tests/fixtures/ButtonListener.h"
#include "skin/controls/menu/ControlMenuMain.h"
#include "skin/controls/menu/MenuItem.h"
#include "skin/forms/Form.h"
#include "skin/forms/MenuEntryProvider.h"
#include "skin/forms/tests/fixtures/FormTestDevice.h"

using namespace tess::emulator;
using namespace tess::skin;
using tess::skin::test::ButtonListener;
using tess::skin::test::FormTestDevice;

namespace {

// The right soft key's entry of a button.
struct Entry : MenuEntryProvider {
    explicit Entry(Control& owner_) : owner(owner_) {}
    void make_item(MenuItem& item, bool) const override {
        item = MenuItem(owner.control_name(), owner.control_name());
        item.owner = &owner;
    }
    bool is_menu() const override { return false; }
    std::u16string slot_name() const override { return u""; }
    int sort_key() const override { return 0; }
    Control& owner;
};

// The test form "Centred" above the notes of a Pocket PC with soft keys,
// with a main menu whose right key holds "Save" and "Quit".
struct MenuOnScreen {
    MenuOnScreen() {
        form.register_menu_provider(&save_entry);
        form.register_menu_provider(&quit_entry);
        PostMessageW(form.window(), WM_NULL, 0, 0);
        tess::device::MessagePump::run_until_idle();
    }
    ~MenuOnScreen() {
        form.unregister_menu_provider(&save_entry);
        form.unregister_menu_provider(&quit_entry);
    }
    FormTestDevice device;
    tess::Application app{nullptr};
    Emulator emulator{fake_sources()};
    bool started = (emulator.start(), true);
    ButtonListener listener;
    Form form{nullptr, &device.properties(), u"Centred", &listener};
    ControlMenuMain menu{form, u"MenuMain", ConfigMode::Unconfigured};
    ControlButton save{form, u"Save", ConfigMode::Unconfigured};
    ControlButton quit{form, u"Quit", ConfigMode::Unconfigured};
    Entry save_entry{save};
    Entry quit_entry{quit};
};

std::vector<std::string> texts(const nlohmann::ordered_json& list) {
    std::vector<std::string> out;
    for (const auto& e : list) {
        out.push_back(e["text"]);
    }
    return out;
}

}  // namespace

TEST(MenuScript, DescribeShowsTheBarAndTheOpenPopupAndTapMenuChooses) {
    MenuOnScreen s;
    ScriptRun r = run(s.emulator, "describe\ntap-menu Menu\ndescribe\ntap-menu Quit\ndescribe\n");
    ASSERT_EQ(r.result, ScriptResult::Passed) << r.err;
    std::istringstream lines(r.out);
    std::string before, during, after;
    std::getline(lines, before);
    std::getline(lines, during);
    std::getline(lines, after);
    auto first = nlohmann::ordered_json::parse(before);
    EXPECT_EQ(texts(first["menu_bar"]), (std::vector<std::string>{"", "Menu"}));
    EXPECT_EQ(first["menu_bar"][1]["enabled"], true);
    EXPECT_EQ(first["menu_bar"][1]["rect"][1], 294) << "along the bottom of the screen";
    EXPECT_FALSE(first.contains("popup"));
    auto open = nlohmann::ordered_json::parse(during);
    ASSERT_TRUE(open.contains("popup")) << during;
    EXPECT_EQ(texts(open["popup"]), (std::vector<std::string>{"Save", "Quit"}));
    EXPECT_EQ(open["popup"][0]["separator"], false);
    EXPECT_FALSE(nlohmann::ordered_json::parse(after).contains("popup"));
    ASSERT_EQ(s.listener.clicks.size(), 1u);
    EXPECT_EQ(s.listener.clicks[0].sender, u"Quit");
}

TEST(MenuScript, ATextNoMenuShowsStopsTheScript) {
    MenuOnScreen s;
    ScriptRun r = run(s.emulator, "tap-menu Nothing\n");
    EXPECT_EQ(r.result, ScriptResult::CommandFailed);
    EXPECT_NE(r.err.find("test:1: no menu entry Nothing"), std::string::npos) << r.err;
}

TEST(MenuScript, AScriptThatEndsWithThePopupOpenCancelsIt) {
    MenuOnScreen s;
    ScriptRun r = run(s.emulator, "tap-menu Menu\n");
    ASSERT_EQ(r.result, ScriptResult::Passed) << r.err;
    EXPECT_TRUE(tess::device::MenuViews::open_popup().empty());
    EXPECT_TRUE(s.listener.clicks.empty());
}

TEST(MenuScript, TheSoftKeysLeaveTheInputPanelButtonBetweenThemInFront) {
    MenuOnScreen s;
    const RECT panel = s.emulator.bars().panel_button();
    std::vector<tess::device::MenuEntryView> keys = tess::device::MenuViews::menu_bars();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].rect.left, 0);
    EXPECT_EQ(keys[0].rect.right, panel.left) << "the left key ends where the button starts";
    EXPECT_EQ(keys[1].rect.left, panel.right) << "the right key starts where the button ends";
    EXPECT_EQ(keys[1].rect.right, 240);
    const POINT centre{(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2};
    tess::device::MessagePump::dispatch_pending();
    EXPECT_EQ(WindowFromPoint(centre), s.emulator.bars().panel_window())
        << "the bar came after the button, which is raised back above it";

    std::filesystem::path dir = std::filesystem::path(TESS_BINARY_DIR) / "emulator-tests";
    std::filesystem::create_directories(dir);
    tess::device::MessagePump::dispatch_pending();
    ASSERT_TRUE(
        tess::device::Screen::current()->screenshot(dir / "soft-keys-and-panel-button.png"));

    // A tap on the button between the keys shows or hides the keyboard,
    // and neither soft key hears of it.
    const bool shown = s.emulator.host().shown();
    tess::device::Stylus::down(centre.x, centre.y);
    tess::device::Stylus::up(centre.x, centre.y);
    tess::device::MessagePump::dispatch_pending();
    tess::device::Stylus::reset();
    EXPECT_NE(s.emulator.host().shown(), shown);
    EXPECT_TRUE(s.listener.clicks.empty());
}
