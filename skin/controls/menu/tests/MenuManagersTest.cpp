// Menus of a real form on the device: the main menu with an OK button and
// two ordinary buttons as soft-key entries, on a Smartphone, on a Pocket
// PC with soft keys and on one without; the bars as the shell shows them,
// tapped with the stylus; popups chosen with the stylus or the keys, or
// cancelled; the pools of menu-bar ids; the Back key.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/log/Gluck.h"
#include "MenuViews.h"
#include "common/tests/TestFiles.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Stylus.h"
#include "skin/application/Application.h"
#include "skin/controls/button/ControlButton.h"
#include "skin/controls/button/tests/fixtures/ButtonListener.h"
#include "skin/controls/menu/ControlMenuMain.h"
#include "skin/controls/menu/PopupMenu.h"
#include "skin/controls/menu/tests/fixtures/PopupPicker.h"
#include "skin/forms/Form.h"
#include "skin/forms/MenuEntryProvider.h"
#include "skin/forms/tests/fixtures/CompiledSkin.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MenuEntryView;
using tess::device::MenuViews;
using tess::device::MessagePump;
using tess::device::Stylus;

namespace {

// The menus' skin, and the system library the standard soft-key bar
// comes from.
struct MenuSkin : CompiledSkin {
    explicit MenuSkin(const device::SettingsOverrides& overrides)
        : CompiledSkin(TESS_MENU_FORM_SKIN, u"/skins/menu_form.skin", {}, overrides) {
        // The file is there before a form is made, as the Smartphone manager opens this library
        // when it builds its bar.
        tess::test::put_bytes(u"/Windows/tapres.dll", "resources");
    }
};

// The form "Menus" with its main menu and buttons, shown.
struct MenuForm {
    explicit MenuForm(const device::SettingsOverrides& overrides = {}) : skin(overrides) {
        // The body runs after all members are made, so the pending messages are handled with the
        // menu and all three buttons in place.
        MessagePump::run_until_idle();
    }
    // An idle handler can refer to a test's locals, so none is left behind for the next test.
    ~MenuForm() { MenuViews::set_idle_handler(nullptr); }

    std::vector<std::u16string> clicks() const {
        std::vector<std::u16string> out;
        for (const Click& c : listener.clicks) {
            out.push_back(c.sender);
        }
        return out;
    }

    // The order matters: the form uses the skin and the listener, the controls use the form, and
    // they are destroyed in reverse.
    MenuSkin skin;
    ButtonListener listener;
    Form form{nullptr, skin.properties.get(), u"Menus", &listener};
    ControlMenuMain menu{form, u"MenuMain"};
    ControlButton ok{form, u"ok"};
    ControlButton first{form, u"first"};
    ControlButton second{form, u"second"};
};

std::vector<std::u16string> texts(const std::vector<MenuEntryView>& views) {
    std::vector<std::u16string> out;
    for (const MenuEntryView& v : views) {
        out.push_back(v.separator ? u"-" : v.text);
    }
    return out;
}

// A popup opened by the tap runs its own loop while the messages are pumped, so a PopupPicker has
// to be in place before the tap; when tap returns, the choice has been made.
void tap(POINT at) {
    Stylus::down(at.x, at.y);
    Stylus::up(at.x, at.y);
    MessagePump::run_until_idle();
    Stylus::reset();
}

// The pointer goes into a static list that each call replaces, so it holds only until the next
// call; an index past the bar gives null.
const MenuEntryView* bar_button(size_t index) {
    static std::vector<MenuEntryView> views;
    views = MenuViews::menu_bars();
    return index < views.size() ? &views[index] : nullptr;
}

// An entry of `owner` with its own text, set off by a separator.
struct Provider : MenuEntryProvider {
    Provider(Control& owner_, std::u16string text_) : owner(owner_), text(std::move(text_)) {}
    void make_item(MenuItem& item, bool) const override {
        item = MenuItem(owner.control_name(), text);
        item.owner = &owner;
        // Every entry asks for a separator, so the tests can show that the last one's is left out.
        item.separator_after = true;
    }
    bool is_menu() const override { return false; }
    std::u16string slot_name() const override { return u""; }
    // The form sorts by this, so the tab order and not the order of registration decides the place
    // in the bar.
    int sort_key() const override { return owner.tab_order(); }
    Control& owner;
    std::u16string text;
};

// Any message of the form's window lets the form rebuild its menus.
void let_the_form_rebuild(const Form& form) {
    PostMessageW(form.window(), WM_NULL, 0, 0);
    MessagePump::run_until_idle();
}

}  // namespace

// Covers both ways through on_command: a single entry clicks at once, several open a popup. The
// labels keep their ampersands here, unlike those of a Pocket PC bar.
TEST(SmartphoneMenus, TheLeftKeyClicksTheOkButtonAndTheRightOneOpensTheOthersInTabOrder) {
    MenuForm f(smartphone_device());
    std::vector<MenuEntryView> bar = MenuViews::menu_bars();
    ASSERT_EQ(texts(bar), (std::vector<std::u16string>{u"Do&ne", u"Menu"}));
    EXPECT_TRUE(bar[0].enabled);
    // Measured against a height of 320, the bar takes at most the lowest 26 pixels.
    EXPECT_GE(bar[0].rect.top, 294) << "along the bottom of the screen";
    tap(centre(bar[0].rect));
    EXPECT_EQ(f.clicks(), (std::vector<std::u16string>{u"ok"}));

    PopupPicker picker(u"Fi&rst");
    tap(centre(bar[1].rect));
    // "Second" comes first in tab order, although MenuForm makes the buttons the other way round.
    EXPECT_EQ(texts(picker.shown), (std::vector<std::u16string>{u"Second", u"Fi&rst"}));
    ASSERT_FALSE(picker.shown.empty());
    EXPECT_LE(picker.shown.back().rect.bottom, 320);
    EXPECT_EQ(f.clicks(), (std::vector<std::u16string>{u"ok", u"first"}));
}

// Two entries are shown, yet the cancelled popup returns id 0, whose entry has no owner to click.
TEST(SmartphoneMenus, ACancelledPopupClicksNothing) {
    MenuForm f(smartphone_device());
    PopupPicker picker(u"");
    tap(centre(bar_button(1)->rect));
    EXPECT_EQ(picker.shown.size(), 2u);
    EXPECT_TRUE(f.clicks().empty());
    EXPECT_TRUE(MenuViews::open_popup().empty()) << "closed";
}

TEST(SmartphoneMenus, TheKeysChooseInAPopup) {
    MenuForm f(smartphone_device());
    HWND w = f.form.window();
    // The popup holds up this thread until it closes, so the keys are posted from the idle
    // handler. With the entries Second and First, three steps down select Second, First and Second
    // again, and Return takes it.
    MenuViews::set_idle_handler([&] {
        // Down twice wraps past the last entry to the first.
        for (WPARAM vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) {
            PostMessageW(w, WM_KEYDOWN, vk, 0);
        }
        MenuViews::set_idle_handler(nullptr);
        return true;
    });
    // Sent rather than posted: the call returns only after the popup has closed and the click is
    // recorded.
    SendMessageW(w, WM_COMMAND, IDS_SOFTKEY_RIGHT, 0);
    EXPECT_EQ(f.clicks(), (std::vector<std::u16string>{u"second"}));
}

TEST(SmartphoneMenus, ARightKeyWithoutEntriesIsEmptyEnabledAndDoesNothing) {
    // MenuForm would add the two ordinary buttons, so this form is made by hand with only the OK
    // one.
    MenuSkin skin(smartphone_device());
    ButtonListener listener;
    Form form(nullptr, skin.properties.get(), u"Menus", &listener);
    ControlMenuMain menu(form, u"MenuMain");
    ControlButton ok(form, u"ok");
    MessagePump::run_until_idle();
    std::vector<MenuEntryView> bar = MenuViews::menu_bars();
    ASSERT_EQ(texts(bar), (std::vector<std::u16string>{u"Do&ne", u""}));
    EXPECT_TRUE(bar[1].enabled);
    // The key's root has no children and no owner, so on_command neither opens a popup nor clicks.
    tap(centre(bar[1].rect));
    EXPECT_TRUE(listener.clicks.empty());
    EXPECT_TRUE(MenuViews::open_popup().empty());
}

// Neither Escape nor Backspace is handled here and the form has no owner, so the press sets the
// flag and the release goes back.
TEST(SmartphoneMenus, TheBackKeyGoesBackWhenTheFormDoesNotTakeIt) {
    MenuForm f(smartphone_device());
    ASSERT_TRUE(MenuViews::press_back(true));
    ASSERT_TRUE(MenuViews::press_back(false));
    std::u16string log = f.skin.device.log();
    size_t want = log.find(u"want_to_go_back = true\n");
    ASSERT_NE(want, std::u16string::npos);
    // Searching from the place of the first line proves the order: the press, then the release.
    EXPECT_NE(log.find(u"SHSendBackToFocusWindow\n", want), std::u16string::npos);
}

TEST(PocketMenus, WithSoftKeysTheBarHasTheTwoKeysWithoutAmpersands) {
    MenuForm f;
    // Ids are taken from the end of 1117 to 1121, so the first bar has 1121.
    EXPECT_NE(f.skin.device.log().find(u"MenuManagerImplPocket::build() creating 1121\n"),
              std::u16string::npos);
    // Ordinary buttons stay on the form of a Pocket PC: the right key is empty.
    std::vector<MenuEntryView> bar = MenuViews::menu_bars();
    ASSERT_EQ(texts(bar), (std::vector<std::u16string>{u"Done", u""}));
    tap(centre(bar[0].rect));
    EXPECT_EQ(f.clicks(), (std::vector<std::u16string>{u"ok"}));
    Provider save(f.first, u"Sa&ve");
    Provider quit(f.second, u"Quit");
    // Two more entries turn the right key into a menu; until now it had none and was blank.
    f.form.register_menu_provider(&save);
    f.form.register_menu_provider(&quit);
    let_the_form_rebuild(f.form);
    bar = MenuViews::menu_bars();
    ASSERT_EQ(texts(bar), (std::vector<std::u16string>{u"Done", u"Menu"}));
    PopupPicker picker(u"Sa&ve");
    tap(centre(bar[1].rect));
    // Both entries ask for a separator, but only the one between them is added.
    EXPECT_EQ(texts(picker.shown), (std::vector<std::u16string>{u"Quit", u"-", u"Sa&ve"}))
        << "popup captions keep their ampersands";
    EXPECT_EQ(f.clicks(), (std::vector<std::u16string>{u"ok", u"first"}));
    // The form keeps pointers to these locals, which are destroyed before it, so they have to be
    // taken out first.
    f.form.unregister_menu_provider(&save);
    f.form.unregister_menu_provider(&quit);
}

// Each change is looked for after the messages have run, when the form has rebuilt the bar from
// its entries.
TEST(PocketMenus, TheBarFollowsTheButtons) {
    MenuForm f;
    f.ok.set_text(u"Close");
    MessagePump::run_until_idle();
    EXPECT_EQ(texts(MenuViews::menu_bars()), (std::vector<std::u16string>{u"Close", u""}));
    f.ok.set_enabled(false);
    MessagePump::run_until_idle();
    EXPECT_FALSE(MenuViews::menu_bars()[0].enabled);
}

TEST(PocketMenus, WithoutSoftKeysEachProviderIsABarButton) {
    MenuForm f(pocket_pc_without_soft_keys());
    EXPECT_TRUE(MenuViews::menu_bars().empty() ||
                texts(MenuViews::menu_bars()) == std::vector<std::u16string>{})
        << "no entries yet: an empty bar";
    Provider save(f.first, u"Sa&ve&&");
    Provider quit(f.second, u"Quit");
    f.form.register_menu_provider(&save);
    f.form.register_menu_provider(&quit);
    let_the_form_rebuild(f.form);
    EXPECT_EQ(texts(MenuViews::menu_bars()), (std::vector<std::u16string>{u"Quit", u"Save"}))
        << "by sort key, every ampersand gone, no separator after the last";
    EXPECT_NE(f.skin.device.log().find(u"MenuManagerImplPocket::build() creating 121\n"),
              std::u16string::npos);
    // Save is the second button, with id 101 and no popup, so the tap goes straight to on_command
    // and its owner `first`.
    tap(centre(MenuViews::menu_bars()[1].rect));
    EXPECT_EQ(f.clicks(), (std::vector<std::u16string>{u"first"}));
    f.form.unregister_menu_provider(&save);
    f.form.unregister_menu_provider(&quit);
}

TEST(PocketMenusDeathTest, TheSixthMenuBarEndsTheProgramAndAClosedFormGivesItsIdBack) {
    GTEST_FLAG_SET(death_test_style, "fast");
    MenuSkin skin{device::SettingsOverrides{}};
    std::vector<std::unique_ptr<Form>> forms;
    std::vector<std::unique_ptr<ControlMenuMain>> menus;
    auto open = [&] {
        forms.push_back(std::make_unique<Form>(nullptr, skin.properties.get(), u"Menus"));
        menus.push_back(std::make_unique<ControlMenuMain>(*forms.back(), u"MenuMain"));
        MessagePump::run_until_idle();
    };
    // These take all five ids, from 1121 down to 1117.
    for (int i = 0; i < 5; ++i) {
        open();
    }
    // The sixth form is opened in a child process, which ends there; this process still has its
    // five forms and an empty pool.
    EXPECT_EXIT(open(), testing::ExitedWithCode(tess::kGluckExitCode), "");
    std::u16string log = skin.device.log();
    std::u16string report =
        u"Gluck: Add more tolbar ids to the resource file! :) @ ControlMenuMainImpl\n";
    // The report has to be the very end of the log, so nothing was written after it.
    ASSERT_GE(log.size(), report.size());
    EXPECT_EQ(log.substr(log.size() - report.size()), report);
    // The control goes before the form it refers to. This first form has id 1121, which now
    // returns to the pool.
    menus.erase(menus.begin());
    forms.erase(forms.begin());
    EXPECT_NE(skin.device.log().find(u"~MenuManagerImplPocket() returning id1121\n"),
              std::u16string::npos);
    open();
    // The first and last places differ only when the line is there twice, so 1121 has served a
    // second bar.
    EXPECT_NE(skin.device.log().rfind(u"MenuManagerImplPocket::build() creating 1121\n"),
              skin.device.log().find(u"MenuManagerImplPocket::build() creating 1121\n"))
        << "the id given back is taken again";
    menus.clear();
    forms.clear();
}

TEST(PopupMenu, EntriesShowTheirShortcutGreyAndChecksAndSeparatorsBetween) {
    MenuSkin skin{device::SettingsOverrides{}};
    Form form(nullptr, skin.properties.get(), u"Menus");
    MenuItem root(u"root", u"");
    MenuItem copy(u"copy", u"Copy");
    copy.shortcut = u"Ctrl+C";
    copy.separator_after = true;
    MenuItem paste(u"paste", u"Paste");
    paste.enabled = false;
    MenuItem wrap(u"wrap", u"Wrap");
    wrap.checked = true;
    // The last entry asks for a separator too, where none may show.
    wrap.separator_after = true;
    for (const MenuItem& item : {copy, paste, wrap}) {
        root.children.add(item);
    }
    PopupPicker picker(u"Copy\tCtrl+C");
    MenuChoice choice = popup_menu(form, root, POINT{20, 30}, PopupAlignment{0, 0});
    ASSERT_EQ(texts(picker.shown),
              (std::vector<std::u16string>{u"Copy\tCtrl+C", u"-", u"Paste", u"Wrap"}));
    EXPECT_FALSE(picker.shown[2].enabled);
    EXPECT_TRUE(picker.shown[3].checked);
    RECT window{};
    GetWindowRect(form.window(), &window);
    EXPECT_EQ(picker.shown[0].rect.left - 1, window.left + 20) << "at the point, within its frame";
    EXPECT_EQ(choice.name, u"copy");

    PopupPicker grey(u"Paste");
    choice = popup_menu(form, root, POINT{20, 30}, PopupAlignment{0, 0});
    EXPECT_TRUE(choice.name.empty()) << "a grey entry cannot be chosen";
    EXPECT_EQ(choice.owner, nullptr);
    // There is no MenuForm here whose destructor would do this.
    MenuViews::set_idle_handler(nullptr);
}

TEST(VBCollectionDeathTest, IndexingOutsideIsAFatalReport) {
    GTEST_FLAG_SET(death_test_style, "fast");
    FormTestDevice device;
    VBCollection<int> list;
    list.add(7);
    EXPECT_EQ(list[0], 7);
    // Index 1 equals the count and is the first position refused.
    EXPECT_EXIT(list[1], testing::ExitedWithCode(tess::kGluckExitCode), "");
    EXPECT_NE(device.log().find(u"Gluck: pos is invalid @ VBCollection::operator[]\n"),
              std::u16string::npos);
}

namespace {

// Runs `step` from inside a message loop: posted to a window of its own.
struct LoopStep {
    // The window procedure is a static function without an object, so the pending step is kept
    // here, shared by all LoopSteps.
    static std::function<void()>& step() {
        static std::function<void()> s;
        return s;
    }
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_USER && step()) {
            // Taken out and cleared before it runs: the step pumps messages itself, and a further
            // WM_USER must not start it again.
            auto run = std::move(step());
            step() = nullptr;
            run();
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    LoopStep() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = u"LoopStep";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, u"LoopStep", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~LoopStep() {
        // A class can be unregistered only when no window of it is left.
        DestroyWindow(window);
        UnregisterClassW(u"LoopStep", nullptr);
    }
    void post(std::function<void()> s) {
        // There is room for one step; posting another before the first has run replaces it.
        step() = std::move(s);
        PostMessageW(window, WM_USER, 0, 0);
    }
    HWND window = nullptr;
};

}  // namespace

// The step runs inside the outer form's modal loop. It opens a second modal form there and lets it
// end, then reads the bar and closes the outer form so that its do_modal returns.
TEST(PocketMenus, AModalFormInsideAnotherGivesTheOuterItsBarBackWhenItEnds) {
    MenuForm f;
    LoopStep loop;
    std::vector<std::u16string> after_inner;
    size_t log_before_end = 0;
    loop.post([&] {
        {
            Form inner{nullptr, f.skin.properties.get(), u"Menus", &f.listener};
            ControlMenuMain menu{inner, u"MenuMain"};
            ControlButton ok{inner, u"ok"};
            // Posted before the inner loop starts, so the form closes as soon as do_modal handles
            // the message.
            PostMessageW(inner.window(), WM_CLOSE, 0, 0);
            log_before_end = f.skin.device.log().size();
            inner.do_modal();
        }
        // The inner form is destroyed by the end of the block above; the messages now let the
        // outer form show and rebuild its bar.
        MessagePump::run_until_idle();
        after_inner = texts(MenuViews::menu_bars());
        f.form.close();
    });
    f.form.do_modal();
    // The search starts where the log stood before the inner form ran, so the lines of the first
    // showing do not count.
    EXPECT_NE(
        f.skin.device.log().find(u"MenuManagerImplPocket::set_visible=true\n", log_before_end),
        std::u16string::npos);
    EXPECT_EQ(after_inner, (std::vector<std::u16string>{u"Done", u""}));
}
