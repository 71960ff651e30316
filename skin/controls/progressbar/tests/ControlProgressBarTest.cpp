// Progress bars on their test form as a program shows them: the fill and
// the thumb of the four orientations, drawn on the screen, the values the
// stylus asks for, set_progress with its limits and its one notification,
// and the description.
#include "skin/controls/progressbar/ControlProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/device/Stylus.h"
#include "skin/forms/FormDescription.h"
#include "skin/forms/tests/fixtures/ControlForm.h"
#include "skin/forms/tests/fixtures/StylusTap.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MessagePump;
using tess::device::Stylus;
using Lines = std::vector<std::string>;

namespace {

// The bars are members, so they exist before the constructor's body activates and shows the form.
// The log is emptied last, so that a test sees only the notifications it causes itself.
struct ProgressForm : ControlForm {
    ProgressForm() : ControlForm(TESS_PROGRESS_FORM_SKIN, u"Progress") {
        form->set_active(true);
        show();
        log.take();
    }
    ControlProgressBar right{*form, u"right"};  // (10, 10) 100 x 20, from the left
    ControlProgressBar left{*form, u"left"};    // (10, 40) 100 x 20, from the right
    ControlProgressBar down{*form, u"down"};    // (130, 10) 20 x 100, from the top
    ControlProgressBar up{*form, u"up"};        // (160, 10) 20 x 100, from the bottom
};

BarRect rect(int x, int y, int w, int h) {
    return {{x, y}, {w, h}};
}

}  // namespace

// The bars growing from the left and the top have the thumb right after the fill. For the other
// two, both start at 10 + 80 * 0.75 = 70, so the expected rectangles are equal.
TEST(ControlProgressBar, TheFillAndTheThumbOfEachOrientation) {
    ProgressForm f;
    struct Case {
        ControlProgressBar& bar;
        BarRect fill;
        BarRect thumb;
    };
    // At 0.25 the travel of 80 is 20 along.
    const Case cases[] = {
        {f.right, rect(10, 10, 20, 20), rect(30, 10, 20, 20)},
        {f.left, rect(70, 40, 20, 20), rect(70, 40, 20, 20)},
        {f.down, rect(130, 10, 20, 20), rect(130, 30, 20, 20)},
        {f.up, rect(160, 70, 20, 20), rect(160, 70, 20, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.bar.orientation());
        // The case holds a reference, so its bar can be changed although the table is const.
        c.bar.set_progress(0.25);
        EXPECT_EQ(c.bar.fill_rect(c.bar.orientation(), 0.25), c.fill);
        EXPECT_EQ(c.bar.thumb_rect(), c.thumb);
    }
    EXPECT_EQ(f.right.fill_rect(4, 0.5), BarRect{}) << "no fill for another mode";
}

TEST(ControlProgressBar, ItsPicturesOnTheScreen) {
    ProgressForm f;
    // Half of the travel of 80 puts both thumbs 40 pixels from the bar's start at 10, over 50 to
    // 69. The pixels checked lie on both sides of those edges.
    f.right.set_progress(0.5);
    f.up.set_progress(0.5);
    f.show();
    // From the left: 40 filled, the thumb at 50..69, the background after.
    EXPECT_EQ(f.pixel(10, 20), kSkinBlue);
    EXPECT_EQ(f.pixel(49, 20), kSkinBlue);
    EXPECT_EQ(f.pixel(50, 20), kSkinGreen);
    EXPECT_EQ(f.pixel(69, 20), kSkinGreen);
    EXPECT_EQ(f.pixel(70, 20), kSkinRed);
    // From the bottom: the background above the thumb, the fill below it.
    EXPECT_EQ(f.pixel(170, 49), kSkinRed);
    EXPECT_EQ(f.pixel(170, 50), kSkinGreen);
    EXPECT_EQ(f.pixel(170, 70), kSkinBlue);
    EXPECT_EQ(f.pixel(170, 109), kSkinBlue);
    // Only the thumb is checked after disabling; x 60 is inside it, as the value is still 0.5.
    f.right.set_enabled(false);
    f.show();
    EXPECT_EQ(f.pixel(60, 20), kSkinWhite) << "the disabled thumb";
    // For a person to look at.
    EXPECT_TRUE(device::Screen::current()->screenshot(std::filesystem::path(testing::TempDir()) /
                                                      "progress_bars.png"));
}

TEST(ControlProgressBar, TheStylusRequestsTheValueUnderIt) {
    ProgressForm f;
    f.right.set_progress(0.5);
    f.log.take();
    // The two taps are half a thumb from the ends of the bar: (20 - 20) / 80 = 0 and (100 - 20) /
    // 80 = 1. The bar only asks for these values, and nobody here answers with set_progress, so
    // 0.5 stays stored.
    tap_without_time(20, 20);
    tap_without_time(100, 20);
    EXPECT_EQ(f.log.take(), (Lines{"14 right 0", "14 right 1"}));
    EXPECT_EQ(f.right.value(), 0.5) << "a bar never changes its own value";
    // Messages are dispatched after each step, so that the dragging state can be checked in
    // between. The press asks for (30 - 20) / 80 = 0.125 and the move for (60 - 20) / 80 = 0.5;
    // lifting the stylus adds no line of its own.
    Stylus::down(30, 20);
    MessagePump::dispatch_pending();
    EXPECT_TRUE(f.right.dragging());
    Stylus::move(60, 20);
    MessagePump::dispatch_pending();
    Stylus::up(60, 20);
    MessagePump::dispatch_pending();
    Stylus::reset();
    EXPECT_FALSE(f.right.dragging());
    EXPECT_EQ(f.log.take(), (Lines{"14 right 0.125", "14 right 0.5"}));
    // SendMessageW returns only when the window has handled the message, so the log can be read at
    // once.
    SendMessageW(f.form->window(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(60, 20));
    EXPECT_TRUE(f.log.take().empty()) << "a double-click press does nothing";
}

TEST(ControlProgressBar, ThePointsValueInEachOrientation) {
    ProgressForm f;
    ControlProgressBar full(*f.form, u"full");  // the thumb as long as the bar
    struct Case {
        const ControlProgressBar& bar;
        POINT point;
        double want;
    };
    // The coordinate across the bar is 0 in the cases of the four form bars, outside them, because
    // only the one along the bar counts. From the right, x 90 gives (100 - 10 - 90 + 10) / 80 =
    // 0.125. The full bar has no travel to divide by, so its points give 0.
    const Case cases[] = {
        {f.right, {30, 0}, 0.125}, {f.right, {0, 0}, 0}, {f.right, {500, 0}, 1},
        {f.left, {90, 0}, 0.125},  {f.left, {20, 0}, 1}, {f.down, {0, 30}, 0.125},
        {f.up, {0, 90}, 0.125},    {f.up, {0, 10}, 1},   {full, {15, 75}, 0},
        {full, {29, 89}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.bar.value_at(c.point), c.want)
            << "orientation " << c.bar.orientation() << " at " << c.point.x << ", " << c.point.y;
    }
}

TEST(ControlProgressBar, SetProgressLimitsAndTellsOnlyAChange) {
    ProgressForm f;
    struct Step {
        double value;
        double stored;
        bool told;
    };
    // The order matters: each step starts from the value the last one left. The second 1 is silent
    // because 1.5 was already limited to 1, and a NaN leaves the stored 0 alone without a
    // notification.
    const Step steps[] = {
        {1.5, 1, true},     {1, 1, false},
        {-3, 0, true},      {std::numeric_limits<double>::quiet_NaN(), 0, false},
        {0.25, 0.25, true},
    };
    for (const Step& s : steps) {
        f.right.set_progress(s.value);
        EXPECT_EQ(f.right.value(), s.stored) << "asked " << s.value;
        EXPECT_EQ(f.log.take().size(), s.told ? 1u : 0u) << "asked " << s.value;
    }
    // The log was emptied after the last step, so exactly one line is expected, carrying the new
    // value.
    f.right.set_progress(0.5);
    EXPECT_EQ(f.log.take(), (Lines{"15 right 0.5"}));
}

// 0.75 has an exact binary form, so the comparison needs no tolerance.
TEST(ControlProgressBar, TheDescriptionTellsTheValue) {
    ProgressForm f;
    f.right.set_progress(0.75);
    Description d = describe_control(f.right, false);
    EXPECT_EQ(d["value"], 0.75);
    EXPECT_EQ(d["min"], 0);
    EXPECT_EQ(d["max"], 1);
    EXPECT_EQ(d["page"], 0);
}
