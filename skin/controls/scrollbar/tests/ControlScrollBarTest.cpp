// Scroll bars on their test form as a program shows them: normalising the
// range, page and position, the five parts laid out along both axes, the
// steps of arrows and spaces, the held arrow on the virtual clock, dragging
// the track past its ends, the guarded properties and the description.
#include "skin/controls/scrollbar/ControlScrollBar.h"

#include <gtest/gtest.h>

#include "platform/device/MessageBoxes.h"
#include "platform/device/Stylus.h"
#include "skin/forms/FormDescription.h"
#include "skin/forms/tests/fixtures/ControlForm.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MessageBoxes;
using tess::device::MessagePump;
using tess::device::Stylus;
using Lines = std::vector<std::string>;

namespace {

// The form with one bar for each axis. The bars are built after the ControlForm base and before
// the constructor's body, so both already exist when the form is made active and shown.
struct ScrollForm : ControlForm {
    ScrollForm() : ControlForm(TESS_SCROLL_FORM_SKIN, u"Scrolls") {
        form->set_active(true);
        show();
    }
    ControlScrollBar vbar{*form, u"vbar"};  // (10, 10) 20 x 100
    ControlScrollBar hbar{*form, u"hbar"};  // (40, 10) 100 x 20
};

// start is in the form's coordinates, with the bar's origin included: the min arrow of a bar at 10
// starts at 10, not at 0.
struct PartRect {
    ScrollPart part;
    int start;
    int length;
};

// The parts along the bar's axis: (start, length), each across the whole
// thickness of the bar.
void expect_parts(const ControlScrollBar& bar, std::initializer_list<PartRect> want) {
    for (const PartRect& w : want) {
        const ControlScrollButton& p = bar.part(w.part);
        SCOPED_TRACE(testing::Message() << "part " << static_cast<int>(w.part));
        if (bar.vertical()) {
            EXPECT_EQ(p.position().y, w.start);
            EXPECT_EQ(p.size().cy, w.length);
            EXPECT_EQ(p.position().x, bar.origin().x);
            EXPECT_EQ(p.size().cx, bar.size().cx);
        } else {
            EXPECT_EQ(p.position().x, w.start);
            EXPECT_EQ(p.size().cx, w.length);
            EXPECT_EQ(p.position().y, bar.origin().y);
            EXPECT_EQ(p.size().cy, bar.size().cy);
        }
    }
}

}  // namespace

TEST(ControlScrollBar, PositionsPagesAndRangesAreNormalised) {
    ScrollForm f;
    ControlScrollBar& bar = f.vbar;
    EXPECT_EQ(bar.page(), 0) << "an empty range holds no page";
    bar.set_range(0, 10);
    bar.set_page(3);
    f.log.take();
    bar.set_position(9);
    // The highest position is max - page, 10 - 3 = 7, and the one change is logged once.
    EXPECT_EQ(bar.position(), 7);
    EXPECT_EQ(f.log.take(), (Lines{"12 vbar"}));
    bar.set_position(7);
    EXPECT_TRUE(f.log.take().empty());
    bar.set_position(-5);
    EXPECT_EQ(bar.position(), 0);
    // A max below min is raised to min: the range becomes 5..5, which forces the page to 0 and
    // lifts the position from 0 to 5.
    bar.set_range(5, 2);
    EXPECT_EQ(bar.min(), 5);
    EXPECT_EQ(bar.max(), 5);
    EXPECT_EQ(bar.page(), 0);
    EXPECT_EQ(bar.position(), 5);
    // The width of this range does not fit in an int, so limiting the page by max - min computed
    // in int would overflow.
    bar.set_range(INT_MIN, INT_MAX);
    bar.set_page(INT_MAX);
    EXPECT_EQ(bar.page(), INT_MAX);
    bar.set_position(INT_MAX);
    EXPECT_EQ(bar.position(), INT_MAX - INT_MAX) << "max - page";
}

// 72 * 0.4 = 28.8 is cut to 28 for each space; the track gets the rest of the 80 between the
// arrows, 80 - 28 - 28 = 24, so the parts meet without a gap.
TEST(ControlScrollBar, ThePartsSplitTheBarByPositionAndPage) {
    ScrollForm f;
    f.vbar.set_range(0, 10);
    f.vbar.set_page(2);
    f.vbar.set_position(4);
    // free = 100 - 10 - 8 - 10 = 72, f = 0.4, q = 0.2.
    expect_parts(f.vbar, {{ScrollPart::MinArrow, 10, 10},
                          {ScrollPart::SpaceBefore, 20, 28},
                          {ScrollPart::Track, 48, 24},
                          {ScrollPart::SpaceAfter, 72, 28},
                          {ScrollPart::MaxArrow, 100, 10}});
    EXPECT_EQ(f.vbar.track_size().cy, 24);
    EXPECT_EQ(f.vbar.min_arrow_size().cx, 20) << "the arrows take the bar's thickness";
    // The same range, page and position along the other axis: the lengths are equal, and each
    // start is 30 further on, as this bar begins at 40 instead of 10.
    f.hbar.set_range(0, 10);
    f.hbar.set_page(2);
    f.hbar.set_position(4);
    expect_parts(f.hbar, {{ScrollPart::MinArrow, 40, 10},
                          {ScrollPart::SpaceBefore, 50, 28},
                          {ScrollPart::Track, 78, 24},
                          {ScrollPart::SpaceAfter, 102, 28},
                          {ScrollPart::MaxArrow, 130, 10}});
    // An empty range: the track spans the whole way between the arrows.
    f.vbar.set_range(3, 3);
    expect_parts(f.vbar, {{ScrollPart::SpaceBefore, 20, 0},
                          {ScrollPart::Track, 20, 80},
                          {ScrollPart::SpaceAfter, 100, 0}});
    // No length: everything at the origin, the spaces empty.
    f.vbar.set_rect(f.vbar.origin(), {20, 0});
    EXPECT_EQ(f.vbar.part(ScrollPart::Track).position().y, 0);
    // The 80 is left from the empty range above, so this check depends on the order of the two
    // layouts.
    EXPECT_EQ(f.vbar.part(ScrollPart::Track).size().cy, 80) << "its last size";
    EXPECT_EQ(f.vbar.part(ScrollPart::SpaceAfter).size().cy, 0);
}

TEST(ControlScrollBar, ThePartsOnTheScreen) {
    ScrollForm f;
    f.vbar.set_range(0, 10);
    f.vbar.set_page(2);
    f.vbar.set_position(4);
    // Shown again after the last change, so the pixels read below are those of this layout.
    f.show();
    struct Row {
        int y;
        uint32_t colour;
    };
    // Arrows red, spaces white, the track green from 48 to 71.
    const Row rows[] = {{10, kSkinRed},   {19, kSkinRed},   {20, kSkinWhite}, {47, kSkinWhite},
                        {48, kSkinGreen}, {71, kSkinGreen}, {72, kSkinWhite}, {99, kSkinWhite},
                        {100, kSkinRed},  {109, kSkinRed}};
    // The rows are the first and last pixel of each part, so a part shifted or resized by one
    // pixel changes a colour; x 20 is the middle of the bar, which spans 10 to 29.
    for (const Row& r : rows) {
        EXPECT_EQ(f.pixel(20, r.y), r.colour) << "y " << r.y;
    }
    // For a person to look at.
    EXPECT_TRUE(device::Screen::current()->screenshot(std::filesystem::path(testing::TempDir()) /
                                                      "scroll_bars.png"));
}

TEST(ControlScrollBar, ArrowsStepByTheLineAndSpacesByThePage) {
    ScrollForm f;
    f.vbar.set_range(0, 100);
    f.vbar.set_page(10);
    struct Step {
        int y;
        int want;
    };
    // The track starts at 20 and is 8 + 72 / 10 = 15 long while at 0.
    const Step steps[] = {{105, 1}, {105, 2}, {90, 12}, {15, 11}, {22, 1}, {15, 0}, {15, 0}};
    // Positions carry over from tap to tap. At 11 the space before the track is 72 * 0.11 = 7.92,
    // cut to 7, and covers 20 to 26, so the tap at 22 pages back to 1; the last tap finds the bar
    // at 0 already and changes nothing.
    for (const Step& s : steps) {
        Stylus::down(20, s.y);
        MessagePump::dispatch_pending();
        Stylus::up(20, s.y);
        MessagePump::dispatch_pending();
        Stylus::reset();
        EXPECT_EQ(f.vbar.position(), s.want) << "tap at y " << s.y;
    }
    for (const std::string& line : f.log.take()) {
        EXPECT_EQ(line, "12 vbar") << "a part never reports a click";
    }
}

TEST(ControlScrollBar, AHeldArrowStepsAtThePressAfterSixTicksAndOnEveryTick) {
    ScrollForm f;
    f.vbar.set_range(0, 100);
    f.vbar.set_page(10);
    Stylus::down(20, 105);
    MessagePump::dispatch_pending();
    EXPECT_EQ(f.vbar.position(), 1) << "at the press";
    // Ticks come every 100 ms, so 599 holds five of them: the count goes from 5 to 0, and no step
    // is made until it falls below 0 at 600.
    MessagePump::advance_and_dispatch(599);
    EXPECT_EQ(f.vbar.position(), 1);
    MessagePump::advance_and_dispatch(1);
    EXPECT_EQ(f.vbar.position(), 2) << "the sixth tick";
    MessagePump::advance_and_dispatch(300);
    EXPECT_EQ(f.vbar.position(), 5);
    Stylus::up(20, 105);
    MessagePump::dispatch_pending();
    Stylus::reset();
    MessagePump::advance_and_dispatch(1000);
    EXPECT_EQ(f.vbar.position(), 5) << "the release stops the steps";
    // One line for the press, one for the sixth tick and three for the ticks in the 300 ms after
    // it.
    EXPECT_EQ(f.log.take().size(), 5u) << "only the position's changes";
}

TEST(ControlScrollBar, DraggingTheTrackStopsAtBothEnds) {
    ScrollForm f;
    for (ControlScrollBar* bar : {&f.vbar, &f.hbar}) {
        SCOPED_TRACE(bar->vertical() ? "vertical" : "horizontal");
        bar->set_range(0, 100);
        bar->set_page(10);
        bar->set_position(50);
        // The point `along` the bar's axis, in the middle across it.
        auto at = [&](int along) { return bar->vertical() ? POINT{20, along} : POINT{along, 20}; };
        int start = bar->vertical() ? bar->origin().y : bar->origin().x;
        const ControlScrollButton& track = bar->part(ScrollPart::Track);
        // 3 pixels into the track. The track keeps that distance from the stylus, so the first
        // move below, to the very point of the press, leaves the position at 50.
        int grab = (bar->vertical() ? track.position().y : track.position().x) + 3;
        Stylus::down(at(grab).x, at(grab).y);
        MessagePump::dispatch_pending();
        EXPECT_EQ(bar->position(), 50) << "a press on the track does not step";
        struct Move {
            int along;
            int want;
        };
        // The track's start (the stylus less 3) maps (start - arrow) / (100 -
        // 10 - 10 - 8) onto 0..100.
        int zero = start + 10 + 3;
        // zero is the stylus point that puts the track's start right behind the min arrow. From
        // there 18 of 72 gives 25, while 72 gives 100, which the bar limits to 100 - 10 = 90. The
        // moves after the far points still land right, because the position comes from the stylus
        // point and not from the distance moved.
        const Move moves[] = {
            {zero + 36, 50}, {zero + 18, 25}, {start + 300, 90}, {start - 50, 0}, {zero + 72, 90},
        };
        for (const Move& m : moves) {
            Stylus::move(at(m.along).x, at(m.along).y);
            MessagePump::dispatch_pending();
            EXPECT_EQ(bar->position(), m.want) << "stylus at " << m.along - start << " along";
        }
        Stylus::up(at(zero).x, at(zero).y);
        MessagePump::dispatch_pending();
        Stylus::reset();
    }
}

TEST(ControlScrollBar, TheRangeIsTheProgramsAlone) {
    ScrollForm f;
    // The form's own bars are made already; clearing here leaves only the box that the next bar's
    // constructor raises.
    MessageBoxes::clear();
    ControlScrollBar guarded(*f.form, u"guarded");
    auto boxes = MessageBoxes::records();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Unsupported");
    EXPECT_NE(boxes[0].text.find(u"{Page}"), std::u16string::npos);
    EXPECT_EQ(guarded.page(), 0) << "the skin's page is ignored";
}

TEST(ControlScrollBar, TheDescriptionTellsTheRangeAndThePosition) {
    ScrollForm f;
    f.vbar.set_range(0, 10);
    f.vbar.set_page(3);
    f.vbar.set_position(4);
    Description d = describe_control(f.vbar, false);
    EXPECT_EQ(d["value"], 4);
    EXPECT_EQ(d["min"], 0);
    EXPECT_EQ(d["max"], 10);
    EXPECT_EQ(d["page"], 3);
    EXPECT_EQ(d["controls"].size(), 5u);
}

TEST(ControlScrollBarDeathTest, APartOfAMissingKindEndsTheProgram) {
    // Forked, so the child writes its log into this test's device.
    GTEST_FLAG_SET(death_test_style, "fast");
    ScrollForm f;
    // The constructor runs only in the child process; the test itself goes on after the exit and
    // then reads what the child logged.
    EXPECT_EXIT(ControlScrollBar(*f.form, u"nokind"), testing::ExitedWithCode(1), "");
    EXPECT_NE(f.skin.device.log().find(u"has no kind {Missing}"), std::u16string::npos);
}
