// Buttons on the test form as a program shows them: the six looks with
// their fallbacks drawn on the screen, the stylus and the action key, the
// hit test through a picture's mask, the keyboard click, set_pressed,
// perform_by_name, and what the device-specific parts do on a real form.
#include "skin/controls/button/ControlButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/device/MessagePump.h"
#include "platform/device/ShellState.h"
#include "platform/device/Stylus.h"
#include "skin/controls/button/ControlButtonImplSoftKey.h"
#include "skin/controls/button/tests/ButtonFormFixture.h"
#include "skin/controls/menu/MenuItem.h"
#include "skin/forms/ControlFactory.h"
#include "skin/forms/FormDescription.h"
#include "skin/forms/KeyCodes.h"
#include "skin/forms/tests/fixtures/FormKey.h"
#include "skin/forms/tests/fixtures/ProbeControl.h"
#include "skin/forms/tests/fixtures/StylusTap.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MessagePump;
using tess::device::ShellState;
using tess::device::Stylus;

namespace {

// Looks are compared by the address of their image, so equality means that two states share one
// Image, not merely that the pixels match. Null means that the state has no picture.
const Image* image_of(const StateLook& look) {
    return look.picture.image();
}

}  // namespace

// Three buttons cover the cases: one with a single look for all states, one that gives several,
// and one that gives none.
TEST(ControlButton, LooksFallBackEntryByEntry) {
    ButtonForm f;
    ControlButton plain(f.form, u"plain");
    const StateLooks& looks = plain.state_looks();
    // Checked first, because with no picture at all the comparisons in the loop would hold as null
    // against null.
    ASSERT_NE(image_of(looks[0]), nullptr);
    for (const StateLook& look : looks) {
        EXPECT_EQ(image_of(look), image_of(looks[0])) << "Normal alone stands for every state";
        EXPECT_EQ(look.color, (SkinColor{{10, 20, 30, 255}}));
    }

    ControlButton lit(f.form, u"lit");
    const StateLooks& l = lit.state_looks();
    auto at = [&](LookState s) -> const StateLook& { return l[static_cast<size_t>(s)]; };
    // This fallback goes to Highlighted and not straight to Normal. The next line shows that the
    // two pictures differ, without which this check would prove little.
    EXPECT_EQ(image_of(at(LookState::HighlightedFocus)), image_of(at(LookState::Highlighted)));
    EXPECT_NE(image_of(at(LookState::Highlighted)), image_of(at(LookState::Normal)));
    EXPECT_EQ(image_of(at(LookState::NormalFocus)), image_of(at(LookState::Normal)));
    EXPECT_EQ(image_of(at(LookState::Disabled)), image_of(at(LookState::Normal)));
    // The colour falls back on its own: Highlighted's own, Normal's default.
    EXPECT_EQ(at(LookState::HighlightedFocus).color, (SkinColor{{200, 0, 0, 255}}));
    EXPECT_EQ(at(LookState::Pressed).color, (SkinColor{{0, 0, 0, 255}}));

    ControlButton bare(f.form, u"close");
    EXPECT_EQ(image_of(bare.state_looks()[0]), nullptr) << "no entries: the defaults";
}

// Takes one button through the six look states and checks both the state it reports and what
// reaches the screen, which must stay the same picture throughout.
TEST(ControlButton, ANormalOnlyButtonDrawsItsPictureInEveryState) {
    ButtonForm f;
    ControlButton plain(f.form, u"plain");  // (10, 10) 60 x 30
    ControlButton lit(f.form, u"lit");      // (80, 10) 60 x 30
    f.form.set_active(true);
    f.show();
    struct Step {
        const char* what;
        std::function<void()> act;
        LookState want;
    };
    // The steps build on each other and must stay in this order: each begins with the focus, hover
    // and press that the one before left behind.
    const Step steps[] = {
        {"normal", [&] { lit.request_focus(); }, LookState::Normal},
        {"focused", [&] { plain.request_focus(); }, LookState::NormalFocus},
        {"hovered and focused",
         [&] { SendMessageW(f.form.window(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20)); },
         LookState::HighlightedFocus},
        {"hovered",
         [&] {
             // Moving the focus to the other button leaves plain with the hover alone. The mouse
             // move is then sent again to the same point inside it.
             lit.request_focus();
             SendMessageW(f.form.window(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
         },
         LookState::Highlighted},
        {"pressed",
         [&] {
             Stylus::down(20, 20);
             MessagePump::run_until_idle();
         },
         LookState::Pressed},
        {"disabled",
         [&] {
             // The stylus is lifted before the button is disabled, so the press of the step before
             // is over and the look comes from the disabled state alone.
             Stylus::up(20, 20);
             MessagePump::run_until_idle();
             plain.set_enabled(false);
         },
         LookState::Disabled},
    };
    for (const Step& s : steps) {
        s.act();
        f.show();
        EXPECT_EQ(plain.look_state(), s.want) << s.what;
        // The point lies 2 pixels in from the button's corner at (10, 10), well away from the
        // caption centred in its 60 x 30 area.
        EXPECT_EQ(f.pixel(12, 12), kRed) << s.what;
    }
}

// Unlike the button above, this one has different pictures for normal, highlighted and pressed, so
// the colour on the screen tells which look was painted.
TEST(ControlButton, HighlightedAndFocusedShowsTheHighlightedPicture) {
    ButtonForm f;
    ControlButton lit(f.form, u"lit");  // (80, 10) 60 x 30
    f.form.set_active(true);
    f.show();
    EXPECT_EQ(f.pixel(82, 12), kRed);
    lit.request_focus();
    // (90, 20) is inside the button, which spans x 80 to 140 and y 10 to 40.
    SendMessageW(f.form.window(), WM_MOUSEMOVE, 0, MAKELPARAM(90, 20));
    f.show();
    EXPECT_EQ(lit.look_state(), LookState::HighlightedFocus);
    EXPECT_EQ(f.pixel(82, 12), kBlue);
    // The focus and the hover are still there; the press takes precedence over both.
    Stylus::down(90, 20);
    f.show();
    EXPECT_EQ(f.pixel(82, 12), kGreen) << "pressed";
    Stylus::up(90, 20);
}

// A press and a click are separate matters: the listener hears of the button going down and up in
// either case, but of a click only when the release point is on the button.
TEST(ControlButton, TheStylusClicksOnlyWhenLiftedOnTheButton) {
    ButtonForm f;
    ControlButton plain(f.form, u"plain");  // (10, 10) 60 x 30
    f.show();
    // Pressed, slid off, lifted outside: pressed until the lift, no click.
    Stylus::down(20, 20);
    MessagePump::run_until_idle();
    // (120, 120) is outside the button, whose area ends at x 70 and y 40.
    Stylus::move(120, 120);
    MessagePump::run_until_idle();
    EXPECT_TRUE(plain.is_pressed()) << "the button stays pressed when the stylus leaves it";
    Stylus::up(120, 120);
    MessagePump::run_until_idle();
    Stylus::reset();
    EXPECT_FALSE(plain.is_pressed());
    EXPECT_TRUE(f.listener.clicks.empty());
    // The press was still reported as a matching pair, though no click came of it.
    EXPECT_EQ(f.listener.states, (std::vector<std::u16string>{u"plain:down", u"plain:up"}));

    // Slid off and back, lifted inside: one click at the release point.
    Stylus::down(20, 20);
    MessagePump::run_until_idle();
    Stylus::move(120, 120);
    Stylus::move(30, 25);
    Stylus::up(30, 25);
    MessagePump::run_until_idle();
    ASSERT_EQ(f.listener.clicks.size(), 1u);
    EXPECT_EQ(f.listener.clicks[0].sender, u"plain");
    EXPECT_EQ(f.listener.clicks[0].record.flags, 0);
    // The record holds form coordinates of the release, not of the first touch at (20, 20).
    // Measured from the button's own corner the point would be (20, 15).
    EXPECT_EQ(f.listener.clicks[0].record.x, 30);
    EXPECT_EQ(f.listener.clicks[0].record.y, 25);
}

// Tries three routes to a click: the stylus, click_at_centre and perform_by_name with the right
// name. Being disabled has to stop each of them.
TEST(ControlButton, ADisabledButtonIsNotClicked) {
    ButtonForm f;
    ControlButton plain(f.form, u"plain");
    plain.set_enabled(false);
    tap(20, 20);
    plain.click_at_centre();
    std::u16string name = u"plain";
    plain.perform_by_name(nullptr, name);
    EXPECT_TRUE(f.listener.clicks.empty());
}

// The key works like the stylus: down presses, up clicks. As there is no release point, the click
// takes the centre, 10 + 60 / 2 = 40 and 10 + 30 / 2 = 25.
TEST(ControlButton, EnterOnTheFocusedButtonClicksAtItsCentre) {
    ButtonForm f;
    ControlButton plain(f.form, u"plain");  // (10, 10) 60 x 30: centre (40, 25)
    f.form.set_active(true);
    plain.request_focus();
    ASSERT_TRUE(plain.has_focus());
    HWND w = f.form.window();
    // Space goes through the window first, down and up, and must leave the button unpressed. The
    // direct call after it checks the return value, which the window route does not show.
    press_key(w, VK_SPACE, true);
    press_key(w, VK_SPACE, false);
    EXPECT_FALSE(plain.on_key_down(key::kSpace)) << "only the action key is handled";
    EXPECT_FALSE(plain.is_pressed());
    press_key(w, VK_RETURN, true);
    EXPECT_TRUE(plain.is_pressed());
    EXPECT_TRUE(f.listener.clicks.empty()) << "the click comes with the key's release";
    press_key(w, VK_RETURN, false);
    ASSERT_EQ(f.listener.clicks.size(), 1u);
    EXPECT_EQ(f.listener.clicks[0].record.flags, 0);
    EXPECT_EQ(f.listener.clicks[0].record.x, 40);
    EXPECT_EQ(f.listener.clicks[0].record.y, 25);
}

TEST(ControlButton, LosingTheFocusEndsAKeyPressWithoutAClick) {
    ButtonForm f;
    ControlButton plain(f.form, u"plain");
    ControlButton lit(f.form, u"lit");
    f.form.set_active(true);
    plain.request_focus();
    press_key(f.form.window(), VK_RETURN, true);
    ASSERT_TRUE(plain.is_pressed());
    // The focus moves while the key is still down. The button has to let go by itself, since the
    // key's release would now find another control focused.
    lit.request_focus();
    EXPECT_FALSE(plain.is_pressed());
    EXPECT_EQ(f.listener.states, (std::vector<std::u16string>{u"plain:down", u"plain:up"}));
    EXPECT_TRUE(f.listener.clicks.empty());
}

// Two controls cover the same area, with the masked one in front. The press must go to whichever
// is visible at the touched pixel, not simply to the front one.
TEST(ControlButton, ATapOnATransparentPixelReachesTheControlBehind) {
    ButtonForm f;
    Journal journal;
    ProbeControl behind(f.form, u"behind", journal);  // (10, 60) 40 x 20, z 0
    ControlButton holed(f.form, u"holed");            // the same, z 1, left half masked
    f.show();
    // The picture is as large as the control, 40 x 20, so control and picture pixels match one to
    // one: x 15 is column 5, in the masked left half.
    tap(15, 65);
    EXPECT_TRUE(f.listener.clicks.empty());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "behind:left_down(15,65)"), journal.end())
        << "the probe got the press";
    // Emptied so that the check below sees only the second tap, at column 30, in the drawn half.
    journal.clear();
    tap(40, 65);
    ASSERT_EQ(f.listener.clicks.size(), 1u);
    EXPECT_EQ(f.listener.clicks[0].sender, u"holed");
    for (const std::string& line : journal) {
        // Only the stylus presses and releases are ruled out here; the probe may record other
        // calls during the tap.
        EXPECT_EQ(line.find("left_"), std::string::npos) << line;
    }
    f.show();
    EXPECT_EQ(f.pixel(40, 65), kGreen);
}

// A press made by a program shows the pressed look and, when it ends, clicks as the action key
// does. The order matters: only a false that follows a true clicks.
TEST(ControlButton, SetPressedShowsThePressAndItsEndClicksAtTheCentre) {
    ButtonForm f;
    ControlButton plain(f.form, u"plain");
    plain.set_pressed(true);
    EXPECT_TRUE(plain.is_pressed());
    EXPECT_EQ(plain.look_state(), LookState::Pressed);
    EXPECT_TRUE(f.listener.clicks.empty());
    plain.set_pressed(false);
    EXPECT_FALSE(plain.is_pressed());
    ASSERT_EQ(f.listener.clicks.size(), 1u);
    EXPECT_EQ(f.listener.clicks[0].record.x, 40);
    EXPECT_EQ(f.listener.clicks[0].record.y, 25);
    // Nothing is pressed now, so this must add neither a click nor another "up" to the list of
    // states.
    plain.set_pressed(false);
    EXPECT_EQ(f.listener.clicks.size(), 1u) << "not pressed this way: no click";
    EXPECT_EQ(f.listener.states, (std::vector<std::u16string>{u"plain:down", u"plain:up"}));
}

// Another control's name and an empty argument are both ignored, which lets one event be offered
// to several buttons.
TEST(ControlButton, PerformByNameClicksOnlyForItsOwnName) {
    ButtonForm f;
    ControlButton plain(f.form, u"plain");
    std::u16string other = u"lit";
    plain.perform_by_name(nullptr, other);
    plain.perform_by_name(nullptr, EventArg());
    EXPECT_TRUE(f.listener.clicks.empty());
    std::u16string own = u"plain";
    plain.perform_by_name(nullptr, own);
    ASSERT_EQ(f.listener.clicks.size(), 1u);
    EXPECT_EQ(f.listener.clicks[0].record.x, 40);
}

TEST(ControlButton, SetTextRepaintsOnlyOnAChange) {
    ButtonForm f;
    ControlButton plain(f.form, u"plain");
    EXPECT_EQ(plain.text(), u"Plain");
    // Paints what creating the button left pending, so the dirty area is empty before the first
    // set_text. Otherwise the next check could not tell a repaint request from an old one.
    f.show();
    plain.set_text(u"Plain");
    EXPECT_TRUE(f.form.impl().dirty().empty());
    plain.set_text(u"Other");
    EXPECT_EQ(plain.text(), u"Other");
    EXPECT_FALSE(f.form.impl().dirty().empty());
}

// Reads one button with its properties given and one without them, then shows how an action name
// that is not in the table is treated.
TEST(ControlButton, PropertiesAndTheirDefaults) {
    ButtonForm f;
    ControlButton aligned(f.form, u"aligned");
    EXPECT_EQ(aligned.border_min().x, 2);
    EXPECT_EQ(aligned.border_min().y, 3);
    EXPECT_EQ(aligned.border_max().x, 4);
    EXPECT_EQ(aligned.border_max().y, 5);
    // 2 is RIGHT across and BOTTOM down in the name tables; the default of 1 further below is
    // CENTER and VCENTER.
    EXPECT_EQ(aligned.h_alignment(), 2);
    EXPECT_EQ(aligned.v_alignment(), 2);
    ControlButton plain(f.form, u"plain");
    EXPECT_EQ(plain.border_max().x, 0) << "BorderMax defaults to BorderMin";
    EXPECT_EQ(plain.h_alignment(), 1);
    EXPECT_EQ(plain.v_alignment(), 1);
    EXPECT_EQ(plain.action(), ButtonAction::Nothing);
    ControlButton lower(f.form, u"lowerOk");
    EXPECT_EQ(lower.action(), ButtonAction::Nothing) << "\"button_ok\" is not an action";
    // Being drawn confirms the outcome: without an action a Pocket PC gives the usual plain
    // button, while a real BUTTON_OK would not be drawn.
    EXPECT_TRUE(lower.impl()->drawn());
    ControlButton ok(f.form, u"ok");
    EXPECT_EQ(ok.action(), ButtonAction::ButtonOk);
}

// This action gets no device-specific part at all, so impl() is null and the button's own methods
// have to cope with that.
TEST(ControlButton, ASysmenuButtonIsNeitherDrawnHitNorFocusable) {
    ButtonForm f;
    ControlButton sysmenu(f.form, u"sysmenu");  // (150, 100) 40 x 20
    EXPECT_EQ(sysmenu.impl(), nullptr);
    // The point is inside the button's area, x 150 to 190 and y 100 to 120, so the miss comes from
    // the absent part and not from the position.
    EXPECT_FALSE(sysmenu.hit_test(POINT{160, 110}));
    EXPECT_FALSE(sysmenu.is_focusable());
    tap(160, 110);
    EXPECT_TRUE(f.listener.clicks.empty());
    ClipCanvas canvas(GetDC(nullptr), POINT{0, 0}, SIZE{240, 320});
    sysmenu.paint(canvas, POINT{0, 0}, SIZE{240, 320});  // no implementation to reach
}

namespace {

// The titles the form's window is given, and the title bar's repaint
// requests, as they arrive.
std::vector<std::u16string> g_titles;
// These are globals because a window procedure is a plain function with no place to hand in a
// test's own data. The test clears the two records at the start of each round.
int g_tray_repaints = 0;
WNDPROC g_form_proc = nullptr;

// Sits in front of the form's own procedure and passes each message on, so the title is really set
// as well as recorded.
LRESULT CALLBACK title_watch(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_SETTEXT) {
        // The text is copied at once, since the pointer belongs to the sender and need not outlive
        // the message.
        g_titles.emplace_back(reinterpret_cast<const char16_t*>(lparam));
    }
    return CallWindowProcW(g_form_proc, hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK tray_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_USER && wparam == 4) {
        ++g_tray_repaints;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

// Counts titles and repaint requests separately. Both devices retitle the window once at creation
// and once per change, but only the Smartphone also asks the title bar to repaint, once for each
// title.
TEST(ControlButton, ACaptionButtonTitlesTheWindowOnceAtCreationAndOncePerChange) {
    struct Case {
        const char* what;
        device::SettingsOverrides device;
        int repaints_per_title;
    };
    const Case cases[] = {{"Pocket PC", {}, 0}, {"Smartphone", smartphone_device(), 1}};
    for (const Case& c : cases) {
        ButtonForm f(c.device);
        WNDCLASSW tray_class{};
        tray_class.lpfnWndProc = tray_proc;
        tray_class.lpszClassName = u"tray";
        RegisterClassW(&tray_class);
        // Stands in for the title bar's window. It has to exist before the caption button, or the
        // repaint request made at creation would find no window to arrive at.
        HWND tray = CreateWindowExW(0, u"tray", u"tray", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    nullptr, nullptr);
        // Cleared after the form is made, so titles from the form itself or from the previous
        // round do not count.
        g_titles.clear();
        g_tray_repaints = 0;
        // Installed before the button is created, because the first title is set then. The call
        // returns the procedure it replaces, which title_watch needs for passing messages on.
        g_form_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            f.form.window(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(title_watch)));
        ControlButton caption(f.form, u"caption");
        MessagePump::run_until_idle();
        EXPECT_EQ(g_titles, std::vector<std::u16string>{u"Hello"}) << c.what;
        EXPECT_EQ(g_tray_repaints, c.repaints_per_title) << c.what;
        EXPECT_FALSE(caption.impl()->drawn());
        caption.set_text(u"World");
        MessagePump::run_until_idle();
        EXPECT_EQ(g_titles, (std::vector<std::u16string>{u"Hello", u"World"})) << c.what;
        // Two titles so far, so the Smartphone must have made 2 x 1 = 2 requests and the Pocket PC
        // still none.
        EXPECT_EQ(g_tray_repaints, 2 * c.repaints_per_title) << c.what;
        char16_t title[32] = {};
        GetWindowTextW(f.form.window(), title, 32);
        EXPECT_EQ(std::u16string(title), u"World") << c.what;
        // The form gets its own procedure back before it is destroyed, and the tray window goes
        // too, since the next round creates another.
        SetWindowLongPtrW(f.form.window(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_form_proc));
        DestroyWindow(tray);
    }
}

TEST(ControlButton, TheSmartphoneCaptionLogsTheRetitle) {
    ButtonForm f(smartphone_device());
    ControlButton caption(f.form, u"caption");
    // The two fragments are matched just as they are logged. The window handle between them
    // differs from run to run, so it is left out.
    EXPECT_NE(f.skin.device.log().find(u"Setting gext of hwnd="), std::u16string::npos);
    EXPECT_NE(f.skin.device.log().find(u" to {Hello}\n"), std::u16string::npos);
}

// Runs on both device classes, which close the same way but log different lines.
TEST(ControlButton, ACloseButtonClosesTheForm) {
    for (const auto& overrides : {device::SettingsOverrides{}, smartphone_device()}) {
        ButtonForm f(overrides);
        ControlButton close(f.form, u"close");
        close.click_at_centre();
        // The close is only posted by the click, so the window stays open until the pump delivers
        // it.
        MessagePump::run_until_idle();
        EXPECT_FALSE(IsWindowVisible(f.form.window())) << "closed";
        std::u16string line = overrides.device_class
                                  ? u"ControlButtonCloseSmartphone WM_CLOSE sent\n"
                                  : u"ControlButtonImplClosePocket WM_CLOSE sent\n";
        EXPECT_NE(f.skin.device.log().find(line), std::u16string::npos);
    }
}

TEST(ControlButton, AnOkButtonWithoutSoftKeysIsTheTitleBarsOkButton) {
    ButtonForm f(pocket_pc_without_soft_keys());
    {
        // The inner block ends the button's life while the form lives on, so the withdrawal in the
        // destructor can be seen from outside.
        ControlButton ok(f.form, u"ok");
        EXPECT_TRUE(ShellState::of(f.form.window()).done_button);
        EXPECT_FALSE(ok.impl()->drawn()) << "not solid";
        EXPECT_NE(f.skin.device.log().find(u"ControlButtonImplOKPocket solid=false\n"),
                  std::u16string::npos);
        // Sent, not posted, so the click has already been reported when this returns and no pump
        // is needed.
        SendMessageW(f.form.window(), WM_COMMAND, IDOK, 0);
        ASSERT_EQ(f.listener.clicks.size(), 1u);
        EXPECT_EQ(f.listener.clicks[0].sender, u"ok");
        // The click carries a position even though this button is not drawn on the form.
        EXPECT_EQ(f.listener.clicks[0].record.x, 40);
        EXPECT_EQ(f.listener.clicks[0].record.y, 165);
    }
    EXPECT_FALSE(ShellState::of(f.form.window()).done_button) << "unregistered with the button";
    // BUTTON_YES gives the same kind of part but a solid one, so this button is drawn and can take
    // the focus.
    ControlButton yes(f.form, u"yes");
    EXPECT_TRUE(yes.impl()->drawn()) << "solid";
    EXPECT_TRUE(yes.is_focusable());
}

// The buttons are created in another order than their tabs, so the list shows that the form sorts
// its providers by sort_key: 1000005, 1000006, then 1000010 for the OK button.
TEST(ControlButton, ASmartphoneButtonWithoutActionIsARightSoftKeyEntryInTabOrder) {
    ButtonForm f(smartphone_device());
    ControlButton first(f.form, u"first");    // tab 6
    ControlButton second(f.form, u"second");  // tab 5
    ControlButton ok(f.form, u"ok");          // tab 10
    EXPECT_FALSE(first.impl()->drawn());
    EXPECT_FALSE(first.is_focusable());
    EXPECT_FALSE(first.hit_test(POINT{20, 110}));
    const auto& providers = f.form.menu_providers();
    ASSERT_EQ(providers.size(), 3u);
    EXPECT_EQ(providers[0]->sort_key(), 1000005);
    EXPECT_EQ(providers[1]->sort_key(), 1000006);
    EXPECT_EQ(providers[2]->slot_name(), kSlotOk);
    EXPECT_EQ(providers[0]->slot_name(), u"");
    MenuItem item;
    providers[0]->make_item(item, false);
    EXPECT_EQ(item.name, u"second");
    // The ampersand is passed on as it stands in the button's text.
    EXPECT_EQ(item.text, u"Sa&ve");
    EXPECT_TRUE(item.enabled);
    EXPECT_EQ(item.owner, &second);
    second.set_enabled(false);
    // The item filled earlier is a snapshot and does not follow the button; the new state shows
    // only after another call.
    providers[0]->make_item(item, false);
    EXPECT_FALSE(item.enabled) << "made afresh";
}

// Visibility, the wish for focus and a reload can each change whether the entry exists. The count
// must be 0 or 1 after each of them, as 2 would mean that an old entry stayed behind.
TEST(ControlButton, ASoftKeyEntryFollowsTheButtonsVisibility) {
    ButtonForm f(smartphone_device());
    ControlButton first(f.form, u"first");
    ASSERT_EQ(f.form.menu_providers().size(), 1u);
    first.set_visible(false);
    EXPECT_TRUE(f.form.menu_providers().empty());
    first.set_visible(true);
    EXPECT_EQ(f.form.menu_providers().size(), 1u);
    // A new choice withdraws the old entry before the new one joins.
    first.set_focusable(true);
    EXPECT_EQ(f.form.menu_providers().size(), 1u);
    first.set_focusable(false);
    EXPECT_TRUE(first.impl()->drawn()) << "no longer wants focus: plain, drawn";
    EXPECT_TRUE(f.form.menu_providers().empty());
    first.set_focusable(true);
    // Reloads while an entry is registered, so the old one has to leave before its successor
    // joins.
    first.reload_properties();
    EXPECT_EQ(f.form.menu_providers().size(), 1u);
}

// Configured as a kind, the button is plain even on a Smartphone: drawn, without the focus and
// without a menu entry, as in the rows of the choice test where from_kind is true.
TEST(ControlButton, AButtonOfAKindIsNeverASoftKeyEntry) {
    ButtonForm f(smartphone_device());
    ControlButton arrow(f.form, u"Arrow", ConfigMode::Kind);
    EXPECT_TRUE(arrow.impl()->drawn());
    EXPECT_FALSE(arrow.is_focusable());
    EXPECT_TRUE(f.form.menu_providers().empty());
}

TEST(ControlButton, TheCreationTableMakesButtons) {
    ButtonForm f;
    std::unique_ptr<Control> made = create_control(u"Auto.Button", f.form, u"plain");
    // The pointer cast is asserted first, because the reference cast on the next line would throw
    // for a control of another type.
    ASSERT_NE(dynamic_cast<ControlButton*>(made.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ControlButton&>(*made).text(), u"Plain");
}

TEST(ControlButton, TheDescriptionHasTheCaptionAndThePressedState) {
    ButtonForm f;
    ControlButton second(f.form, u"second");  // "Sa&ve"
    Description d = describe_control(second, false);
    EXPECT_EQ(d["class"], "ControlButton");
    EXPECT_EQ(d["text"], "Sa&ve");
    EXPECT_EQ(d["pressed"], false);
    second.set_pressed(true);
    second.set_text(u"Gr\u00fc\u00dfe");
    // Described again after the changes, since the first description is a copy of the state at
    // that time.
    d = describe_control(second, false);
    // The description is UTF-8, so the two non-ASCII letters take two bytes each. The literal is
    // split before the last letter because "e" is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(d["text"],
              "Gr\xc3\xbc\xc3\x9f"
              "e");
    EXPECT_EQ(d["pressed"], true);
}
