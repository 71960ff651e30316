// The control base on the test form: its common properties and guarded
// ones, the three configuration modes, the visibility and enabled rules
// with the focus they move, timers on the device's virtual clock,
// repainting into the dirty rectangle, and leaving the container.
#include "common/log/Gluck.h"
#include "skin/forms/Control.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/device/Clock.h"
#include "platform/device/MessageBoxes.h"
#include "platform/device/MessagePump.h"
#include "skin/forms/KeyCodes.h"
#include "skin/forms/tests/fixtures/MainForm.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::Clock;
using tess::device::MessageBoxes;
using tess::device::MessagePump;

TEST(Control, ReadsTheCommonPropertiesOfItsSkinControl) {
    MainForm f;
    struct Case {
        const char16_t* name;
        int tab, zorder;
        Anchor x, y;
        RECT skin;  // position and size as left, top, width, height
    };
    const Case cases[] = {
        {u"first", 2, 0, Anchor::BothSide, Anchor::MinSide, {10, 10, 100, 20}},
        {u"second", 1, 1, Anchor::MaxSide, Anchor::MinSide, {200, 10, 30, 20}},
        {u"third", 1, 2, Anchor::Ratio, Anchor::Ratio, {10, 40, 100, 20}},
        {u"centred", 3, 0, Anchor::Center, Anchor::Center, {10, 70, 100, 20}},
        {u"lower", 4, 0, Anchor::MinSide, Anchor::MinSide, {10, 100, 100, 20}},
    };
    // Each control lives for one round only, so no two of the cases are in the form together.
    for (const Case& c : cases) {
        Control control(f.form, c.name);
        EXPECT_EQ(control.tab_order(), c.tab);
        EXPECT_EQ(control.zorder(), c.zorder);
        EXPECT_EQ(control.anchor_x(), c.x);
        EXPECT_EQ(control.anchor_y(), c.y);
        EXPECT_EQ(control.skin_position().x, c.skin.left);
        EXPECT_EQ(control.skin_position().y, c.skin.top);
        EXPECT_EQ(control.skin_size().cx, c.skin.right);
        EXPECT_EQ(control.skin_size().cy, c.skin.bottom);
        // In the design size the anchors place the control where the skin does.
        EXPECT_EQ(control.position().x, c.skin.left);
        EXPECT_EQ(control.size().cx, c.skin.right);
        EXPECT_EQ(control.get_preferred_size().cx, c.skin.right);
        EXPECT_TRUE(control.is_visible() && control.is_enabled() && control.is_focusable());
        EXPECT_FALSE(control.gestures());
        EXPECT_EQ(control.cursor(), nullptr);
    }
    Control high(f.form, u"high");
    // With a null instance LoadCursorW returns the shared system cursor, so comparing handles is
    // enough.
    EXPECT_EQ(high.cursor(), LoadCursorW(nullptr, IDC_HAND));
}

TEST(Control, ConfigurationModes) {
    MainForm f;
    // In kind mode the name given selects a kind: it comes back as kind_name, and control_name
    // stays empty.
    Control kind(f.form, u"Arrow", ConfigMode::Kind);
    EXPECT_EQ(kind.kind_name(), u"Arrow");
    EXPECT_EQ(kind.control_name(), u"");
    EXPECT_EQ(kind.tab_order(), 9);
    EXPECT_EQ(kind.size().cx, 12);
    EXPECT_EQ(kind.position().x, 3);
    // Not configured: reads nothing, so a name the skin lacks is no error.
    Control plain(f.form, u"notInTheSkin", ConfigMode::Unconfigured);
    EXPECT_EQ(plain.control_name(), u"notInTheSkin");
    EXPECT_EQ(plain.size().cx, 0);
    // With no properties read, get_count hands back the caller's default, 42.
    EXPECT_EQ(plain.get_count(u"TabOrder", 42), 42);
}

TEST(ControlDeathTest, AControlTheSkinLacksIsAFatalReport) {
    GTEST_FLAG_SET(death_test_style, "fast");
    MainForm f;
    // The block runs in a child process. Exit code 3 stands for a constructor that returned, so it
    // cannot be mistaken for the fatal report's own code.
    EXPECT_EXIT(
        {
            Control missing(f.form, u"nope");
            std::exit(3);
        },
        testing::ExitedWithCode(tess::kGluckExitCode), "");
    // The child made the report, so reading it here relies on a device log that outlives that
    // process.
    std::u16string log = f.device.log();
    std::u16string report =
        u"Gluck: Skin file {/skins/test_form.skin} form {Main} has no control {nope} @ "
        u"report_no_control\n";
    // Guards the subtraction below: the sizes are unsigned, and a log shorter than the report
    // would wrap around.
    ASSERT_GE(log.size(), report.size());
    // Only the tail is compared, because the log may hold earlier lines.
    EXPECT_EQ(log.substr(log.size() - report.size()), report);
}

TEST(Control, GuardedPropertiesInTheSkinShowUnsupportedAndChangeNothing) {
    MainForm f;
    // The records are shared by the whole process, so boxes left by earlier tests are dropped
    // before counting.
    MessageBoxes::clear();
    Control guarded(f.form, u"guarded");
    auto boxes = MessageBoxes::records();
    // An ASSERT, because the lines below index both boxes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, u"Unsupported");
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].text, u"Form {Main}\nControl {guarded}\nCount Property {Visible}\n");
    EXPECT_EQ(boxes[1].text, u"Form {Main}\nControl {guarded}\nCount Property {WantFocus}\n");
    EXPECT_NE(f.device.log().find(
                  u"Unsupported: Form {Main}\nControl {guarded}\nCount Property {Visible}\n"),
              std::u16string::npos);
    // The skin's 0 is ignored.
    EXPECT_TRUE(guarded.is_visible());
    EXPECT_TRUE(guarded.is_focusable());
    // Controls that leave them out raise nothing.
    MessageBoxes::clear();
    Control first(f.form, u"first");
    EXPECT_TRUE(MessageBoxes::records().empty());
}

TEST(Control, HidingOrDisablingTheFocusedControlMovesTheFocusOn) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing; all three ways of
        // losing the focus then share one test body.
        void (*act)(Control&);
    };
    const Case cases[] = {
        {"hidden", [](Control& c) { c.set_visible(false); }},
        {"disabled", [](Control& c) { c.set_enabled(false); }},
        {"not focusable", [](Control& c) { c.set_focusable(false); }},
    };
    for (const Case& c : cases) {
        MainForm f;
        Control second(f.form, u"second");  // tab 1
        Control first(f.form, u"first");    // tab 2
        // Activation focuses the control with the lowest tab order, here second with 1, and first
        // with 2 is next in line when second drops out.
        f.form.set_active(true);
        ASSERT_EQ(f.form.focused(), &second) << c.what;
        c.act(second);
        EXPECT_EQ(f.form.focused(), &first) << c.what;
        EXPECT_TRUE(first.has_focus()) << c.what;
    }
}

// Unlike hiding or disabling, destroying the focused control does not pass the focus on: first
// could take it, yet the form ends with none.
TEST(Control, RemovingTheFocusedControlLeavesNoFocus) {
    MainForm f;
    Control first(f.form, u"first");
    auto second = std::make_unique<Control>(f.form, u"second");
    // Although first was created earlier, second gets the focus, so tab order decides and not the
    // order of creation.
    f.form.set_active(true);
    ASSERT_EQ(f.form.focused(), second.get());
    second.reset();
    EXPECT_EQ(f.form.focused(), nullptr);
    EXPECT_EQ(f.form.controls().size(), 2u);  // first and the auto panel
}

TEST(Control, ShowingAFocusableControlInAContainerWithoutFocusFocusesIt) {
    MainForm f;
    ProbeControl first(f.form, u"first", f.journal);
    // Hidden before activation, so that the form becomes active with nothing to focus.
    first.set_visible(false);
    f.form.set_active(true);
    ASSERT_EQ(f.form.focused(), nullptr);
    f.journal.clear();
    first.set_visible(true);
    EXPECT_EQ(f.form.focused(), &first);
    // The order matters too: the control hears that it is shown before it gains the focus.
    EXPECT_EQ(f.journal, (Journal{"first:shown", "first:focus_gained"}));
    // Shown again while another has the focus: it stays where it is.
    ProbeControl second(f.form, u"second", f.journal);
    second.set_visible(false);
    second.set_visible(true);
    EXPECT_EQ(f.form.focused(), &first);
    // A control that does not want focus is not given it.
    first.set_visible(false);
    // Hiding first has passed the focus to second, which now loses it by becoming unfocusable. The
    // last set_visible(true) therefore meets a container without focus, the case in which a
    // focusable control would be given it.
    second.set_focusable(false);
    second.set_visible(false);
    second.set_visible(true);
    EXPECT_EQ(f.form.focused(), nullptr);
}

TEST(Control, EffectiveStatesIncludeTheContainers) {
    MainForm f;
    ProbeControl first(f.form, u"first", f.journal);
    ProbeControl second(f.form, u"second", f.journal);
    // Gives second a cleared flag of its own, to tell it apart from a control that is hidden by
    // the form alone.
    second.set_visible(false);
    f.journal.clear();
    f.form.set_visible(false);
    EXPECT_FALSE(first.is_visible());
    // is_visible() combines the control's flag with the container's state, while visible_flag()
    // reports the control's own flag, which hiding the form leaves set.
    EXPECT_TRUE(first.visible_flag());
    // Only controls whose own flag is set hear of it.
    EXPECT_EQ(f.journal, (Journal{"first:hidden"}));
    f.journal.clear();
    // Already hidden by the container: no change to tell.
    first.set_visible(false);
    // The flag goes off and on again while the form is hidden; the effective state stays false
    // throughout, so neither call is announced.
    first.set_visible(true);
    EXPECT_TRUE(f.journal.empty());
    f.form.set_visible(true);
    // The flag of first ended up set, so showing the form announces it; second stays hidden by its
    // own flag and hears nothing.
    EXPECT_EQ(f.journal, (Journal{"first:shown"}));
    f.journal.clear();
    f.form.set_enabled(false);
    EXPECT_FALSE(first.is_enabled());
    // Enabling is tracked apart from visibility: second is still hidden, but its enabled flag is
    // set, so it hears of the change as well.
    EXPECT_EQ(f.journal, (Journal{"first:disabled", "second:disabled"}));
}

TEST(Control, ChangesRepaintIntoTheTopFormsDirtyRectangle) {
    MainForm f;
    Control first(f.form, u"first");  // (10, 10) 100 x 20
    // Drops what creating the control may have made dirty, so the checks see only the changes made
    // below.
    f.host.clear_dirty();
    first.set_rect(POINT{10, 10}, SIZE{100, 20});
    EXPECT_TRUE(f.host.dirty().empty()) << "the same rectangle repaints nothing";
    first.set_rect(POINT{50, 60}, SIZE{10, 10});
    // A move dirties the old and the new place in one rectangle: (10, 10)-(110, 30) joined with
    // (50, 60)-(60, 70) gives (10, 10)-(110, 70).
    RECT r = f.host.dirty().rect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 110);
    EXPECT_EQ(r.bottom, 70);
    // Hiding repaints the area the control leaves; a hidden control's
    // repaint adds nothing.
    f.host.clear_dirty();
    first.set_visible(false);
    // Only the control's current place is dirty now, (50, 60)-(60, 70), and no longer the one it
    // moved from.
    r = f.host.dirty().rect();
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.bottom, 70);
    f.host.clear_dirty();
    first.repaint();
    first.set_rect(POINT{0, 0}, SIZE{5, 5});
    EXPECT_TRUE(f.host.dirty().empty());
}

TEST(Control, TimersRunOnTheWindowAndASecondStartReplacesTheFirst) {
    MainForm f;
    ProbeControl first(f.form, u"first", f.journal);
    // Delivers messages still queued from the setup, so that they cannot reach the journal after
    // it is cleared.
    MessagePump::dispatch_pending();
    f.journal.clear();
    first.start_timer(0.5);
    int one = first.timer_id();
    EXPECT_GT(one, 0);
    first.start_timer(0.25);
    int two = first.timer_id();
    EXPECT_GT(two, one) << "ids come from a counter that only grows";
    // One millisecond short of the 250 ms period; the next advance, by 1, reaches it exactly.
    MessagePump::advance_and_dispatch(249);
    EXPECT_TRUE(f.journal.empty());
    MessagePump::advance_and_dispatch(1);
    // The entry carries the timer id, which shows that the second timer fired and not the first.
    EXPECT_EQ(f.journal, (Journal{"first:timer:" + std::to_string(two)}));
    // The first one was killed: nothing at 0.5 s, only the repeats of the second.
    f.journal.clear();
    first.stop_timer();
    EXPECT_EQ(first.timer_id(), 0);
    // Goes from 250 to 1250 ms after the start, past the 500 ms at which the replaced timer was
    // due and past four repeats of the stopped one.
    MessagePump::advance_and_dispatch(1000);
    EXPECT_TRUE(f.journal.empty());
    // 1.9999 s truncates to 1999 ms.
    first.start_timer(1.9999);
    // Again one millisecond short, so a time rounded up to 2000 ms would fail the check after the
    // next advance.
    MessagePump::advance_and_dispatch(1998);
    EXPECT_TRUE(f.journal.empty());
    MessagePump::advance_and_dispatch(1);
    EXPECT_EQ(f.journal.size(), 1u);
}

TEST(Control, DestructionStopsTheTimer) {
    MainForm f;
    ProbeControl keeper(f.form, u"first", f.journal);
    auto gone = std::make_unique<ProbeControl>(f.form, u"second", f.journal);
    gone->start_timer(0.1);
    // Destroyed with its 100 ms timer still running; nothing here calls stop_timer.
    gone.reset();
    MessagePump::dispatch_pending();
    f.journal.clear();
    keeper.start_timer(10);
    // Read before the clock is advanced, so the keeper's 10 s timer is due exactly 10000 ms after
    // this value.
    uint32_t started = Clock::now_ms();
    // Long enough for five periods of the destroyed control's timer, but far short of the keeper's
    // first.
    MessagePump::advance_and_dispatch(500);
    EXPECT_TRUE(f.journal.empty());
    // The journal alone could miss a timer that fires without a receiver, so the due time is
    // checked too: a leftover 100 ms timer would be due well before the keeper's.
    EXPECT_EQ(MessagePump::next_timer_due(), std::optional<uint32_t>(started + 10000))
        << "only the keeper's timer is left";
}

TEST(Control, KeyStateFollowsTheModifiersTheWindowReceived) {
    MainForm f;
    // Injected keys go to the window with the keyboard focus, so the form's window must have it
    // first.
    SetFocus(f.host.window());
    struct Case {
        BYTE virtual_key;
        int code;
    };
    for (Case c :
         {Case{VK_SHIFT, key::kShift}, Case{VK_CONTROL, key::kControl}, Case{VK_MENU, key::kAlt}}) {
        keybd_event(c.virtual_key, 0, 0, 0);
        // GetKeyState follows the key messages the thread has taken from its queue, not the
        // keyboard at this moment, so each press and release must be dispatched before the state
        // is asked for.
        MessagePump::dispatch_pending();
        EXPECT_TRUE(key_state(c.code)) << c.code;
        keybd_event(c.virtual_key, 0, KEYEVENTF_KEYUP, 0);
        MessagePump::dispatch_pending();
        EXPECT_FALSE(key_state(c.code)) << c.code;
    }
    // Tab has a framework code but is not one of the three modifiers, so the query answers false
    // without looking at the key.
    EXPECT_FALSE(key_state(key::kTab));
}
