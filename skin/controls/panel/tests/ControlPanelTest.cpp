// The panel on the test form: its nested container built from
// "FormTemplate" in the panel's rectangle, the events of nested controls
// reaching the panel and travelling on, and what the panel passes on to the
// nested container (pointer, keys, timers, painting, visibility).
#include "skin/controls/panel/ControlPanel.h"

#include <gtest/gtest.h>

#include "platform/device/MessagePump.h"
#include "platform/device/Stylus.h"
#include "skin/forms/KeyCodes.h"
#include "skin/forms/tests/fixtures/MainForm.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MessagePump;
using tess::device::Stylus;

namespace {

// The reference cast throws if the first auto-control is not a panel, and at(0) throws if there is
// none, so a changed fixture fails the test instead of giving a bad reference.
ControlPanel& auto_panel(MainForm& f) {
    return dynamic_cast<ControlPanel&>(*f.form.auto_controls().at(0));
}

}  // namespace

TEST(ControlPanel, TheNestedContainerHoldsTheTemplateFormInThePanelsRectangle) {
    MainForm f;
    ControlPanel& panel = auto_panel(f);
    EXPECT_EQ(panel.form_template(), u"Strip");
    FormBase& nested = panel.nested();
    EXPECT_EQ(nested.container_name(), u"Strip");
    EXPECT_EQ(nested.design_size().cx, 240);
    EXPECT_EQ(nested.design_size().cy, 50);
    EXPECT_EQ(nested.listener(), &panel);
    EXPECT_EQ(nested.top_form(), &f.host);
    EXPECT_EQ(nested.properties(), &f.device.properties());
    Control inner1(nested, u"inner1");
    Control inner2(nested, u"inner2");
    // The panel's top is at 150 in the 200 high form, so inner1's own offset of 5 gives 155.
    EXPECT_EQ(inner1.position().x, 10);
    EXPECT_EQ(inner1.position().y, 155) << "in the window: the panel's origin is added";
    // The panel grows with the form and the nested controls with the panel.
    MoveWindow(f.host.window(), 0, 0, 480, 400, TRUE);
    // The 50 high strip stays at the bottom: 400 - 50 = 350, and inner1 follows at 350 + 5 = 355.
    // The width grows by 240, which stretches inner1 from 100 to 340. It then ends at 350, still
    // left of inner2 at 370.
    EXPECT_EQ(nested.origin().y, 350);
    EXPECT_EQ(nested.size().cx, 480);
    EXPECT_EQ(inner1.size().cx, 340);
    EXPECT_EQ(inner1.position().y, 355);
    EXPECT_EQ(inner2.position().x, 370);
}

TEST(ControlPanel, NestedEventsReachThePanelAndTravelOn) {
    struct Panel : ControlPanel {
        using ControlPanel::ControlPanel;
        // Handles the click without calling the base version, which ends its journey here. The 5
        // is an arbitrary result that shows whose answer came back.
        int on_item_click(Control*, EventArg) override {
            ++item_clicks;
            return 5;
        }
        int item_clicks = 0;
    };
    MainForm f;
    Panel panel(f.form, u"panelMain");
    Control inner1(panel.nested(), u"inner1");
    // Calling the handler on inner1 itself starts the event at the bottom, so the result 5 has
    // come back from the panel, and the form's listener has recorded nothing.
    EXPECT_EQ(inner1.on_item_click(&inner1, EventArg()), 5);
    EXPECT_EQ(panel.item_clicks, 1);
    EXPECT_TRUE(f.listener.calls.empty());
    int value = 3;
    // Panel does not override on_changed, so the event passes through panel and form to the form's
    // listener, and its answer, 119, returns the same way.
    EXPECT_EQ(inner1.on_changed(&inner1, value), 119);
    ASSERT_EQ(f.listener.calls.size(), 1u);
    EXPECT_EQ(f.listener.calls[0].number, 19);
    EXPECT_EQ(f.listener.calls[0].sender, &inner1) << "the sender it received";
    // The same address arrives, so a listener works on the caller's own value and not on a copy.
    EXPECT_EQ(f.listener.calls[0].arg, &value);
}

TEST(ControlPanel, PointerInputReachesTheNestedControls) {
    MainForm f;
    ProbeControl inner1(auto_panel(f).nested(), u"inner1", f.journal);  // (10, 155) 100 x 20
    // The point lies inside inner1, 10 right of and 5 below its corner. The journal shows (20,160)
    // unchanged, so handlers get window coordinates, not ones relative to the control.
    Stylus::down(20, 160);
    MessagePump::dispatch_pending();
    Stylus::up(20, 160);
    MessagePump::dispatch_pending();
    Stylus::reset();
    EXPECT_EQ(f.journal,
              (Journal{"inner1:entered", "inner1:left_down(20,160)", "inner1:left_up(20,160)"}));
    // The press moves the focus inside the nested container even though the form itself has no
    // focused control.
    EXPECT_EQ(auto_panel(f).nested().focused(), &inner1);
    EXPECT_EQ(f.form.focused(), nullptr) << "an auto panel does not take the focus";
    // Leaving the panel ends the nested hover.
    f.journal.clear();
    // y = 15 is far above the panel's top at 150, so this move takes the pointer out of the panel
    // and on_pointer_left passes that on.
    SendMessageW(f.host.window(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 15));
    EXPECT_EQ(f.journal, (Journal{"inner1:left"}));
}

TEST(ControlPanel, AFocusedPanelTabsThroughItsControlsAndThenOut) {
    MainForm f;
    Control first(f.form, u"first");
    ControlPanel panel(f.form, u"panelMain");  // wants focus: a program's panel
    ProbeControl inner1(panel.nested(), u"inner1", f.journal);
    ProbeControl inner2(panel.nested(), u"inner2", f.journal);
    f.form.set_active(true);
    // Focus reaches the panel first; its on_focus_gained then activates the nested container, and
    // inner1, the first in it, counts as focused.
    panel.request_focus();
    EXPECT_TRUE(inner1.has_focus()) << "the nested container is active with the panel";
    // The form offers the key to its focused panel, whose nested container moves from inner1 to
    // inner2 and reports it handled, so the form's own focus stays where it is.
    EXPECT_TRUE(f.form.on_key_down(key::kTab));
    EXPECT_TRUE(inner2.has_focus());
    // The nested ring wraps, which the panel does not handle: the form moves on.
    EXPECT_TRUE(f.form.on_key_down(key::kTab));
    // The form's ring wraps as well: the panel was created last, so the next control is first.
    EXPECT_EQ(f.form.focused(), &first);
    // Losing the focus deactivates the nested container, so neither control has it, whichever one
    // the container remembers.
    EXPECT_FALSE(inner1.has_focus() || inner2.has_focus());
    f.journal.clear();
    SendMessageW(f.host.window(), WM_CHAR, 'q', 0);
    EXPECT_TRUE(f.journal.empty()) << "text goes to the form's focused control only";
}

TEST(ControlPanel, VisibilityAndEnabledStateReachTheNestedControls) {
    MainForm f;
    ControlPanel& panel = auto_panel(f);
    ProbeControl inner1(panel.nested(), u"inner1", f.journal);
    panel.set_visible(false);
    EXPECT_FALSE(inner1.is_visible());
    panel.set_visible(true);
    panel.set_enabled(false);
    EXPECT_FALSE(inner1.is_enabled());
    // The panel is already disabled, so switching the form off and on changes nothing for inner1.
    // The journal therefore holds one "disabled" and one "enabled", not two of each.
    f.form.set_enabled(false);
    f.form.set_enabled(true);
    panel.set_enabled(true);
    EXPECT_TRUE(inner1.is_enabled());
    EXPECT_EQ(f.journal,
              (Journal{"inner1:hidden", "inner1:shown", "inner1:disabled", "inner1:enabled"}));
}

TEST(ControlPanel, TimersAndPaintingReachTheNestedControls) {
    MainForm f;
    ProbeControl inner1(auto_panel(f).nested(), u"inner1", f.journal);
    inner1.start_timer(0.05);
    // 0.05 seconds are 50 ms, so advancing by exactly that much fires the timer once.
    MessagePump::advance_and_dispatch(50);
    EXPECT_EQ(f.journal, (Journal{"inner1:timer:" + std::to_string(inner1.timer_id())}));
    // Stopped so that no further tick can slip into the journal while painting is checked.
    inner1.stop_timer();
    f.journal.clear();
    inner1.journal_paints = true;
    f.host.invalidate(POINT{0, 0}, SIZE{240, 200});
    UpdateWindow(f.host.window());
    EXPECT_EQ(f.journal, (Journal{"inner1:paint"}));
    // A clip above the panel paints nothing of it.
    f.journal.clear();
    // This area covers y from 0 to 149 and the panel starts at 150: they touch but do not overlap.
    f.host.invalidate(POINT{0, 0}, SIZE{240, 150});
    UpdateWindow(f.host.window());
    EXPECT_TRUE(f.journal.empty());
}

TEST(ControlPanel, WithoutTemplateTheNestedContainerIsEmpty) {
    MainForm f;
    // The missing property falls back to an empty name, which gives a container with no design
    // size and no auto-controls, not an error.
    ControlPanel plain(f.form, u"first");  // no "FormTemplate"
    EXPECT_EQ(plain.form_template(), u"");
    EXPECT_EQ(plain.nested().design_size().cx, 0);
    EXPECT_TRUE(plain.nested().auto_controls().empty());
    ControlPanel unconfigured(f.form, u"x", ConfigMode::Unconfigured);
    EXPECT_EQ(unconfigured.nested().container_name(), u"");
}

TEST(ControlPanel, AnotherSkinCanBeGiven) {
    MainForm f;
    // Declared before the panel so that it is destroyed after it: the nested container keeps this
    // very pointer, as the check below shows.
    Properties other(FormTestDevice::kSkinPath, SIZE{240, 320}, SIZE{0, 0});
    ControlPanel panel(f.form, u"panelMain", ConfigMode::Form, &other);
    EXPECT_EQ(panel.nested().properties(), &other);
}
