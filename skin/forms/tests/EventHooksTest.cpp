// The 24 event hooks: which travel from a control to its container and on
// to the listener, with the same sender and argument, and which end where
// they are fired.
#include "skin/forms/EventHooks.h"

#include <gtest/gtest.h>

#include "skin/forms/Control.h"
#include "skin/forms/tests/fixtures/MainForm.h"

using namespace tess::skin;
using namespace tess::skin::test;

namespace {

// 1, 3, 5-8 and 10 answer 0 in place; a control also keeps 21.
bool container_forwards(int n) {
    // The hooks named above make seven of 24, so 17 get through: 4 gives true, 5 gives false.
    return !(n == 1 || n == 3 || (n >= 5 && n <= 8) || n == 10);
}

}  // namespace

// RecordingListener answers 100 plus the hook number, so a forwarded answer can't be mistaken for
// the 0 of a hook that stops early: hook 4 answers 104.
TEST(EventHooks, ControlsForwardThroughTheContainerToTheListener) {
    MainForm f;
    Control first(f.form, u"first");
    for (int n = 0; n < EventHooks::kHookCount; ++n) {
        f.listener.calls.clear();
        int value = 1000 + n;
        int answer = first.fire(n, &first, value);
        // Hook 21 is where a control and a container differ: the control ends it, while a
        // container passes it on.
        bool travels = container_forwards(n) && n != 21;
        if (travels) {
            ASSERT_EQ(f.listener.calls.size(), 1u) << "hook " << n;
            EXPECT_EQ(f.listener.calls[0].number, n);
            EXPECT_EQ(f.listener.calls[0].sender, &first) << "hook " << n;
            // Comparing addresses shows that the argument refers to the caller's variable and is
            // not a copy on the way.
            EXPECT_EQ(f.listener.calls[0].arg, &value) << "hook " << n;
            EXPECT_EQ(answer, 100 + n) << "the listener's answer comes back, hook " << n;
        } else {
            EXPECT_TRUE(f.listener.calls.empty()) << "hook " << n;
            EXPECT_EQ(answer, 0) << "hook " << n;
        }
    }
}

TEST(EventHooks, ContainersForwardTwentyOneToo) {
    MainForm f;
    for (int n = 0; n < EventHooks::kHookCount; ++n) {
        f.listener.calls.clear();
        // Fired at the container itself, so no control takes part; a null sender and an empty
        // argument are accepted.
        int answer = f.form.fire(n, nullptr, EventArg());
        EXPECT_EQ(f.listener.calls.size(), container_forwards(n) ? 1u : 0u) << "hook " << n;
        EXPECT_EQ(answer, container_forwards(n) ? 100 + n : 0) << "hook " << n;
    }
}

TEST(EventHooks, WithoutListenerEverythingAnswersZero) {
    FormTestDevice device;
    FormBase form(nullptr, &device.properties(), u"Main", ConfigMode::Form, nullptr);
    Control first(form, u"first");
    for (int n = 0; n < EventHooks::kHookCount; ++n) {
        EXPECT_EQ(first.fire(n, &first, EventArg()), 0) << "hook " << n;
    }
    // Valid numbers run from 0 to 23, so -1 and 24 lie just outside on either side and answer 0
    // too.
    EXPECT_EQ(first.fire(-1, &first, EventArg()), 0);
    EXPECT_EQ(first.fire(24, &first, EventArg()), 0);
}

// A hook overridden on the way stops the event there unless it passes it on.
TEST(EventHooks, AnOverrideOnTheWayHandlesItsHookOnly) {
    struct Form : FormBase {
        using FormBase::FormBase;
        // It does not call the base class, so the event goes no further than the form.
        int on_changed(Control*, EventArg) override {
            ++changes;
            return 7;
        }
        int changes = 0;
    };
    FormTestDevice device;
    RecordingListener listener;
    Form form(nullptr, &device.properties(), u"Main", ConfigMode::Form, &listener);
    Control first(form, u"first");
    EXPECT_EQ(first.on_changed(&first, EventArg()), 7);
    EXPECT_EQ(form.changes, 1);
    EXPECT_TRUE(listener.calls.empty());
    // Hook on_click is not overridden and still reaches the listener; 100 is the listener's answer
    // for hook 0.
    EXPECT_EQ(first.on_click(&first, EventArg()), 100);
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST(EventArg, GivesTheSentTypeOnly) {
    int value = 5;
    EventArg arg(value);
    ASSERT_NE(arg.get<int>(), nullptr);
    EXPECT_EQ(*arg.get<int>(), 5);
    // The type must match exactly: no conversion is made, even between integer types.
    EXPECT_EQ(arg.get<long>(), nullptr);
    EXPECT_EQ(arg.get<std::u16string>(), nullptr);
    EXPECT_TRUE(EventArg().empty());
    EXPECT_EQ(EventArg().get<int>(), nullptr);
    std::u16string name = u"#ScreenResolution#";
    // The argument only points at name, so name has to outlive it.
    EventArg copy = EventArg(name);
    EXPECT_EQ(*copy.get<std::u16string>(), name);
}
