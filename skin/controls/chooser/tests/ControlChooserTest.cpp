// The chooser and its repeat buttons on their test form as a program
// shows them: update() for cyclic, bounded and empty lists, the arrows
// tapped with the stylus and pressed by the keys, the halving repeat of a
// held arrow on the virtual clock with its one change at the release, and
// the description.
#include "skin/controls/chooser/ControlChooser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/Clock.h"
#include "platform/device/Stylus.h"
#include "skin/forms/FormDescription.h"
#include "skin/forms/FormImpl.h"
#include "skin/forms/KeyCodes.h"
#include "skin/forms/tests/fixtures/ControlForm.h"
#include "skin/forms/tests/fixtures/FormKey.h"
#include "skin/forms/tests/fixtures/StylusTap.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::Clock;
using tess::device::MessagePump;
using tess::device::Stylus;
using Lines = std::vector<std::string>;

namespace {

// Writes down the tick count and the index of every step.
struct TimedChooser : ControlChooser {
    using ControlChooser::ControlChooser;
    // The base class steps first, so the index noted is the one after the step.
    int on_click(Control* sender, EventArg arg) override {
        int answer = ControlChooser::on_click(sender, arg);
        // The unsigned difference stays right even if the tick count wraps between the two
        // readings.
        steps.push_back({GetTickCount() - start, index()});
        return answer;
    }
    struct Step {
        DWORD at;
        int index;
    };
    std::vector<Step> steps;
    DWORD start = 0;
};

// Starts each test with three items at index 0, in a cyclic chooser that has the focus. The log is
// emptied last, so a test sees only the events it causes.
struct ChooserForm : ControlForm {
    ChooserForm() : ControlForm(TESS_CHOOSER_FORM_SKIN, u"Choosers") {
        chooser.items = {u"one", u"two", u"three"};
        chooser.update();
        form->set_active(true);
        chooser.request_focus();
        show();
        log.take();
    }
    void key(UINT vk, bool down) { press_key(form->window(), vk, down); }
    // Can use the form in its initializer because the base class is complete before this member is
    // built.
    TimedChooser chooser{*form, u"chooser"};  // (10, 10): left, item at 30, right at 140
};

}  // namespace

TEST(ControlChooser, UpdateBringsTheIndexIntoTheList) {
    ChooserForm f;
    ControlChooser& c = f.chooser;
    struct Case {
        bool cyclic;
        size_t items;
        int index;
        int want;
        bool left;
        bool right;
        const char16_t* caption;
    };
    // A cyclic -1 becomes 2, and -7 becomes 2 as well; a bounded 7 is clamped to 2 and -4 to 0. A
    // single bounded item leaves no arrow enabled. An empty list turns index 5 into 0 and disables
    // both arrows, even when cyclic.
    const Case cases[] = {
        {true, 3, 3, 0, true, true, u"one"},     {true, 3, -1, 2, true, true, u"three"},
        {true, 3, -7, 2, true, true, u"three"},  {true, 3, 1, 1, true, true, u"two"},
        {false, 3, 0, 0, false, true, u"one"},   {false, 3, 2, 2, true, false, u"three"},
        {false, 3, 7, 2, true, false, u"three"}, {false, 3, -4, 0, false, true, u"one"},
        {false, 1, 0, 0, false, false, u"one"},  {false, 0, 5, 0, false, false, u""},
        {true, 0, 5, 0, false, false, u""},
    };
    const std::vector<std::u16string> all = {u"one", u"two", u"three"};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "cyclic " << k.cyclic << ", " << k.items << " items, index " << k.index);
        // Changing the list, the flag and the index leaves the buttons as they were in the case
        // before; update() brings them in line.
        c.items.assign(all.begin(), all.begin() + static_cast<long>(k.items));
        c.set_cyclic(k.cyclic);
        c.set_index(k.index);
        c.update();
        EXPECT_EQ(c.index(), k.want);
        EXPECT_EQ(c.left().enabled_flag(), k.left);
        EXPECT_EQ(c.right().enabled_flag(), k.right);
        EXPECT_EQ(c.item().text(), k.caption);
    }
}

TEST(ControlChooser, TheItemsCaptionOnTheScreen) {
    ChooserForm f;
    f.show();
    // The item's white picture with its caption drawn over it.
    auto dark_pixels = [&] {
        // Counts what is not plain white within the item, x 30 to 139 and y 10 to 29, so blended
        // edges of the letters count too.
        int dark = 0;
        for (int y = 10; y < 30; ++y) {
            for (int x = 30; x < 140; ++x) {
                dark += f.pixel(x, y) != kSkinWhite ? 1 : 0;
            }
        }
        return dark;
    };
    int one = dark_pixels();
    EXPECT_GT(one, 0);
    f.chooser.set_index(2);
    f.chooser.update();
    f.show();
    EXPECT_GT(dark_pixels(), one) << "\"three\" is longer than \"one\"";
    EXPECT_EQ(f.pixel(15, 15), kSkinRed);
    // For a person to look at.
    EXPECT_TRUE(device::Screen::current()->screenshot(std::filesystem::path(testing::TempDir()) /
                                                      "chooser.png"));
}

// From index 2 the right arrow gives 3, which wraps to 0, and the left arrow then gives -1, which
// wraps back to 2. Each tap tells one change.
TEST(ControlChooser, ACyclicChooserWrapsBothWays) {
    ChooserForm f;
    f.chooser.set_index(2);
    f.chooser.update();
    tap_without_time(145, 15);
    EXPECT_EQ(f.chooser.index(), 0);
    EXPECT_EQ(f.chooser.item().text(), u"one");
    tap_without_time(15, 15);
    EXPECT_EQ(f.chooser.index(), 2);
    EXPECT_EQ(f.log.take(), (Lines{"19 chooser", "19 chooser"}));
}

// The first two taps on the right arrow reach index 2, where update() disables it, so the third
// does nothing and the log holds two changes.
TEST(ControlChooser, ANonCyclicChooserStopsAtItsEnds) {
    ChooserForm f;
    f.chooser.set_cyclic(false);
    f.chooser.update();
    tap_without_time(15, 15);
    EXPECT_EQ(f.chooser.index(), 0) << "the disabled arrow does nothing";
    EXPECT_TRUE(f.log.take().empty());
    for (int i = 0; i < 3; ++i) {
        tap_without_time(145, 15);
    }
    EXPECT_EQ(f.chooser.index(), 2);
    EXPECT_FALSE(f.chooser.right().is_enabled());
    EXPECT_EQ(f.log.take(), (Lines{"19 chooser", "19 chooser"}));
}

TEST(ControlChooser, KeysPressTheButtonsAndTheirReleaseClicks) {
    ChooserForm f;
    f.key(VK_RIGHT, true);
    EXPECT_TRUE(f.chooser.right().is_pressed());
    EXPECT_EQ(f.chooser.index(), 0) << "the step comes with the release";
    f.key(VK_RIGHT, false);
    EXPECT_EQ(f.chooser.index(), 1);
    f.key(VK_LEFT, true);
    f.key(VK_LEFT, false);
    EXPECT_EQ(f.chooser.index(), 0);
    f.key(VK_RETURN, true);
    f.key(VK_RETURN, false);
    // The item spans x 30 to 140 and y 10 to 30, so its centre is 85,20.
    EXPECT_EQ(f.log.take(), (Lines{"19 chooser", "19 chooser", "0 chooser 0,85,20"}))
        << "the item's click is the chooser's, at the item's centre";
    // A code without a button is answered with false, which leaves the key to others.
    EXPECT_FALSE(f.chooser.on_key_down(key::kUp)) << "other keys are not the chooser's";
    f.chooser.set_enabled(false);
    EXPECT_FALSE(f.chooser.on_key_down(key::kRight));
    EXPECT_FALSE(f.chooser.right().is_pressed());
}

// on_focus_lost() releases the arrow although the key was never let go, and that release steps
// from 0 to 1.
TEST(ControlChooser, LosingTheFocusReleasesTheButtons) {
    ChooserForm f;
    f.key(VK_RIGHT, true);
    f.form->set_focus(nullptr);
    EXPECT_FALSE(f.chooser.right().is_pressed());
    EXPECT_EQ(f.chooser.index(), 1) << "a release clicks";
}

TEST(ControlRepeatButton, AHeldArrowStepsAtHalvingDelaysAndTellsTheChangeAtTheRelease) {
    ChooserForm f;
    // A long list without wrapping, so the index after each step equals the number of steps so
    // far.
    f.chooser.items.assign(100, u"item");
    f.chooser.set_cyclic(false);
    f.chooser.update();
    f.chooser.start = GetTickCount();
    Stylus::down(145, 15);
    // Covers nine steps: at 500, 750, 875 and 937.5 ms, then every 31.25 ms up to 1093.75.
    MessagePump::advance_and_dispatch(1100);
    // The timer holds whole milliseconds: each delay is within one of the
    // exact 0.5, 0.25, 0.125, 0.0625 and then 0.03125 s.
    std::vector<double> want = {0.5, 0.25, 0.125, 0.0625};
    for (double at = 0.9375 + 0.03125; at < 1.1; at += 0.03125) {
        want.push_back(0.03125);
    }
    const auto& steps = f.chooser.steps;
    ASSERT_EQ(steps.size(), want.size());
    DWORD last = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Measured from the step before, so the rounding to whole milliseconds does not add up
        // over the run.
        EXPECT_LE(std::abs(static_cast<double>(steps[i].at - last) - want[i] * 1000), 1.0)
            << "delay before step " << i;
        EXPECT_EQ(steps[i].index, static_cast<int>(i) + 1);
        last = steps[i].at;
    }
    // The sum of the first four delays: 500 + 250 + 125 + 62.5.
    EXPECT_LE(std::abs(steps[3].at - 937.5), 1.0) << "the fourth step at 0.9375 s";
    EXPECT_TRUE(f.chooser.right().repeating());
    EXPECT_TRUE(f.log.take().empty()) << "no change is told while the arrow is held";
    Stylus::up(145, 15);
    MessagePump::run_until_idle();
    Stylus::reset();
    EXPECT_FALSE(f.chooser.right().repeating());
    // Nine steps while held and two more after it make 11.
    EXPECT_EQ(f.chooser.index(), static_cast<int>(want.size()) + 2)
        << "the release steps once more, and the stylus lifted on the arrow clicks";
    // Both late steps find the arrow no longer repeating, so each tells its change.
    EXPECT_EQ(f.log.take(), (Lines{"19 chooser", "19 chooser"}));
    EXPECT_TRUE(f.log.presses.empty()) << "a repeat button tells no pressed state";
}

TEST(ControlRepeatButton, AReleaseBeforeTheFirstRepeatIsOneClick) {
    ChooserForm f;
    Stylus::down(145, 15);
    // One millisecond short of the first repeat at 500 ms.
    MessagePump::advance_and_dispatch(499);
    Stylus::up(145, 15);
    MessagePump::run_until_idle();
    Stylus::reset();
    EXPECT_EQ(f.chooser.index(), 1);
    MessagePump::advance_and_dispatch(2000);
    EXPECT_EQ(f.chooser.index(), 1) << "the timer stopped with the release";
    EXPECT_EQ(f.log.take(), (Lines{"19 chooser"}));
}

TEST(ControlRepeatButton, ADisabledButtonStopsRepeating) {
    ChooserForm f;
    f.chooser.items.assign(10, u"item");
    f.chooser.set_cyclic(false);
    f.chooser.update();
    Stylus::down(145, 15);
    // Lies between the first repeat at 500 ms and the second at 750 ms, so exactly one step has
    // been made.
    MessagePump::advance_and_dispatch(600);
    EXPECT_EQ(f.chooser.index(), 1);
    f.chooser.right().set_enabled(false);
    // The stylus is still down during this time, so only the disabling can have stopped the steps.
    MessagePump::advance_and_dispatch(2000);
    EXPECT_EQ(f.chooser.index(), 1);
    Stylus::reset();
}

TEST(ControlChooser, TheDescriptionTellsTheIndexAndTheItems) {
    ChooserForm f;
    f.chooser.set_index(1);
    f.chooser.update();
    Description d = describe_control(f.chooser, false);
    EXPECT_EQ(d["index"], 1);
    EXPECT_EQ(d["items"], Description::parse(R"(["one","two","three"])"));
    ASSERT_EQ(d["controls"].size(), 3u);
    // The nested controls come in the order the chooser builds them: left arrow, right arrow,
    // item.
    EXPECT_EQ(d["controls"][1]["name"], "btnRight");
}
