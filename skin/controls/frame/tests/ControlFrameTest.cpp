// Labels of the test skin as a program shows them: the layout of their
// text with the real font, the size they ask for, their painting on the
// screen, their description, and taps that go through them.
#include "skin/controls/frame/ControlFrame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "common/fonts/TextDrawing.h"
#include "skin/controls/frame/tests/FrameFormFixture.h"
#include "skin/controls/picture/ControlPicture.h"
#include "skin/forms/FormDescription.h"
#include "skin/forms/tests/fixtures/ProbeControl.h"
#include "skin/forms/tests/fixtures/StylusTap.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;

namespace {

using Lines = std::vector<std::u16string>;

// Measures with the font property the label itself reads, so the expected sizes follow the real
// font instead of fixed numbers.
SIZE measured(const ControlFrame& frame, const std::u16string& text) {
    FontRef font = frame.get_font(u"Normal", FontRef());
    return measureText(font, text);
}

// The first control of that name, or null. A dynamic_cast of null stays null, so one check in a
// test covers both a missing control and one of another class.
Control* find(const FormBase& form, const std::u16string& name) {
    for (Control* c : form.controls()) {
        if (c->control_name() == name) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

// The label "literal" keeps its backslash and n as text, which happens when wrapping is off;
// "joined" holds lines split at that sequence.
TEST(ControlFrame, LaysOutItsTextAsTheSkinSays) {
    FrameForm f;
    struct Case {
        const char16_t* name;
        Lines lines;
    };
    const Case cases[] = {
        {u"literal", {u"one\\ntwo"}}, {u"joined", {u"one", u"two"}},
        {u"trailing", {u"one", u""}}, {u"spaced", {u"alpha", u"beta"}},
        {u"plain", {u"plain"}},
    };
    for (const Case& c : cases) {
        ControlFrame frame(f.form, c.name);
        // A failure shows just the first letter of the label's name, which differs in all five
        // cases.
        EXPECT_EQ(frame.lines(), c.lines) << std::string(c.name, c.name + 1);
    }
}

TEST(ControlFrame, TheSpacedFixtureBreaksOnlyBecauseOfItsWidth) {
    // The room is 60 less the margins 2 and 4: "alpha" fits, both words not.
    FrameForm f;
    ControlFrame spaced(f.form, u"spaced");
    // These two checks hold the font to what the case needs: if both words fitted into 54 pixels,
    // no break would be due.
    ASSERT_LE(measured(spaced, u"alpha").cx, 54);
    ASSERT_GT(measured(spaced, u"alpha beta").cx, 54);
    // At a width of 500 the room is 494, and set_rect must break the text afresh rather than keep
    // the two old lines.
    spaced.set_rect(spaced.position(), SIZE{500, 40});
    EXPECT_EQ(spaced.lines(), (Lines{u"alpha beta"})) << "wider: laid out again";
}

TEST(ControlFrame, AutoSizeAsksForTheTextAndTheMargins) {
    FrameForm f;
    ControlFrame sized(f.form, u"sized");  // 10 x 10, margins (2, 3) and (4, 5)
    SIZE text = measured(sized, u"alpha");
    // The text must be wider than the skin's 10 pixels, or the preferred width could come from the
    // skin size instead of the text.
    ASSERT_GT(text.cx, 10);
    ASSERT_GT(text.cy, 0);
    // The margins add 2 + 4 = 6 to the width and 3 + 5 = 8 to the height.
    EXPECT_EQ(sized.text_extent().cx, text.cx + 6);
    EXPECT_EQ(sized.text_extent().cy, text.cy + 8);
    EXPECT_EQ(sized.get_preferred_size().cx, text.cx + 6);
    EXPECT_EQ(sized.get_preferred_size().cy, text.cy + 8);

    sized.set_text(u"alpha\\nbeta");
    EXPECT_EQ(sized.lines(), (Lines{u"alpha\\nbeta"})) << "wrap is off";

    // Without auto-size only the margins count, and the skin size wins.
    ControlFrame spaced(f.form, u"spaced");
    EXPECT_EQ(spaced.text_extent().cx, 6);
    EXPECT_EQ(spaced.text_extent().cy, 0);
    EXPECT_EQ(spaced.get_preferred_size().cx, 60);
    EXPECT_EQ(spaced.get_preferred_size().cy, 40);
}

TEST(ControlFrame, SetTextLaysOutAgain) {
    FrameForm f;
    ControlFrame joined(f.form, u"joined");
    joined.set_text(u"a\\nb\\nc");
    // The text stays as it was given, sequences included; the breaking shows in lines() alone.
    EXPECT_EQ(joined.text(), u"a\\nb\\nc");
    EXPECT_EQ(joined.lines(), (Lines{u"a", u"b", u"c"}));
}

TEST(ControlFrame, NeverTakesTheFocusOrTheStylus) {
    FrameForm f;
    ControlFrame plain(f.form, u"plain");
    EXPECT_FALSE(plain.is_focusable());
    // The answer does not depend on the point, so one point stands for them all.
    EXPECT_FALSE(plain.hit_test(POINT{110, 150}));
}

TEST(ControlFrame, PaintsItsLinesInTheColourOfItsState) {
    FrameForm f;
    ControlFrame clipped(f.form, u"clipped");  // (100, 140) 120 x 54
    // Three lines send the painting through paint_lines, the path that sets a clip.
    ASSERT_EQ(clipped.lines().size(), 3u);
    f.form.set_active(true);
    // The message pump has to run until idle before the screen is read, or the paint may still be
    // waiting.
    f.show();
    RECT inside{100, 140, 220, 194};
    EXPECT_EQ(f.pixel(219, 193), kWhite) << "the background";
    // Kept for the comparison below: the disabled label must show exactly as many pixels in its
    // own colour.
    int text_pixels = f.count(kBlue, inside);
    EXPECT_GT(text_pixels, 0);
    // The label ends before row 194, so the six rows from there on must hold no text.
    EXPECT_EQ(f.count(kBlue, RECT{100, 194, 220, 200}), 0) << "clipped to the label";

    clipped.set_enabled(false);
    f.show();
    EXPECT_EQ(f.count(kBlue, inside), 0);
    EXPECT_EQ(f.count(kRed, inside), text_pixels) << "the same text in the disabled colour";
}

TEST(ControlFrame, ALineThatDoesNotFitBecomesAnEllipsis) {
    // Only the first line that does not fit shows, as "…", at its own place.
    FrameForm f;
    ControlFrame clipped(f.form, u"clipped");
    int line = measured(clipped, u"first").cy;
    // Together these checks need a line height from 19 to 27: two lines fit into 54 and the third
    // does not. Outside that range the test would prove nothing.
    ASSERT_LE(2 * line, 54);
    ASSERT_GT(3 * line, 54);
    f.form.set_active(true);
    f.show();
    RECT third{100, 140 + 2 * line, 220, 194};
    int dots = f.count(kBlue, third);
    // With two lines nothing is left out, so blue in the third line's place before this change
    // must have come from the ellipsis.
    clipped.set_text(u"first\\nsecond");
    f.show();
    EXPECT_EQ(f.count(kBlue, third), 0);
    EXPECT_GT(dots, 0);
    EXPECT_LT(dots, f.count(kBlue, RECT{100, 140, 220, 140 + line})) << "fewer than a word";
}

TEST(ControlFrame, DescribesItsTextAsLaidOut) {
    FrameForm f;
    ControlFrame joined(f.form, u"joined");
    // The description joins the laid-out lines with a real newline, while the unwrapped label
    // still shows the two characters backslash and n.
    Description d = describe_control(joined, false);
    EXPECT_EQ(d["class"], "ControlFrame");
    EXPECT_EQ(d["text"], "one\ntwo");
    ControlFrame literal(f.form, u"literal");
    EXPECT_EQ(describe_control(literal, false)["text"], "one\\ntwo");
}

TEST(ControlFrame, TheFormCreatesLabelsAndPicturesThatTapsGoThrough) {
    FrameForm f(u"Shown");
    Journal journal;
    ProbeControl behind(f.form, u"behind", journal);
    // Both controls are looked up rather than constructed here, which shows that the form made
    // them from the skin with the right classes.
    auto* title = dynamic_cast<ControlFrame*>(find(f.form, u"title"));
    auto* photo = dynamic_cast<ControlPicture*>(find(f.form, u"photo"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(photo, nullptr);
    f.form.set_active(true);
    f.show();
    for (POINT p : {POINT{20, 20}, POINT{195, 85}}) {
        // Emptied for each tap, so that an entry from the first point cannot satisfy the second.
        journal.clear();
        tap(p.x, p.y);
        EXPECT_NE(
            std::find(journal.begin(), journal.end(),
                      "behind:left_down(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"),
            journal.end())
            << p.x;
    }
}

TEST(ControlFrame, AFormOfLabelsAndAPictureOnTheScreen) {
    // Written beside the build for a person to look at.
    FrameForm f(u"Shown");
    f.form.set_active(true);
    f.show();
    EXPECT_EQ(f.pixel(12, 12), kNavy) << "the title's background";
    EXPECT_GT(f.count(kWhite, RECT{10, 10, 230, 40}), 0) << "the title's text";
    EXPECT_EQ(f.pixel(148, 163), kWhite) << "the note's background";
    // 100 x 50 in 70 x 70: 70 x 35, 17 down.
    EXPECT_EQ(f.pixel(160, 67), kRed);
    // Scaled by 0.7, the picture is 35 rows high; from row 67 it ends with row 101, so rows 66 and
    // 102 are the nearest ones outside. Column 229 is the last of the 70 from 160.
    EXPECT_EQ(f.pixel(229, 101), kRed);
    EXPECT_NE(f.pixel(195, 66), kRed);
    EXPECT_NE(f.pixel(195, 102), kRed);
    auto* note = dynamic_cast<ControlFrame*>(find(f.form, u"note"));
    ASSERT_NE(note, nullptr);
    EXPECT_GT(note->lines().size(), 3u);
    // The directory is made first, so a fresh build tree has a place for the picture.
    std::filesystem::create_directories(TESS_BINARY_DIR "/screens");
    EXPECT_TRUE(device::Screen::current()->screenshot(TESS_BINARY_DIR "/screens/labels.png"));
}
