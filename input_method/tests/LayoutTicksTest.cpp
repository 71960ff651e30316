// The keyboard and the settings program share only "layouts/layouts.ini":
// what the user ticks or unticks there while the keyboard is up reaches the
// keyboard at its next press of the layout key. The ticks are written by
// the settings program's own rewrite of the file, on the shipped layouts.
#include "input_method/tests/KeyboardHarness.h"

#include <gtest/gtest.h>

#include <set>

#include "resources/layouts/LayoutListing.h"

using namespace tess;
using namespace tess::testing;

namespace {

// What the settings program writes when exactly `ticked` are ticked.
void tick_only(const std::set<std::u16string>& ticked) {
    std::vector<LayoutEntry> entries = list_layouts();
    for (LayoutEntry& entry : entries) {
        entry.active = ticked.count(entry.name) != 0;
    }
    ASSERT_TRUE(write_active_layouts(entries));
}

std::string narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

}  // namespace

TEST(LayoutTicks, TheNextLayoutKeyUsesTheTicksOfThatMoment) {
    struct Case {
        const char* what;
        std::set<std::u16string> ticked_before;
        int presses_before;  // of the layout key, before the ticks change
        bool typed;          // a character typed after those presses
        std::set<std::u16string> ticked_after;
        const char16_t* shown_before;
        const char16_t* shown_after;  // after one more press
    };
    const Case cases[] = {
        {"a layout ticked reaches the next press",
         {u"english"},
         1,
         false,
         {u"english", u"french"},
         u"english",
         u"french"},
        {"the layout shown is unticked: the press goes to the first ticked",
         {u"english", u"german"},
         1,
         false,
         {u"english"},
         u"german",
         u"english"},
        {"everything unticked: english, which the keyboard still has",
         {u"english", u"german", u"russian"},
         1,
         false,
         {},
         u"german",
         u"english"},
        {"after typing, the layout before still ticked: back to it",
         {u"english", u"german"},
         1,
         true,
         {u"english", u"french", u"german"},
         u"german",
         u"english"},
        {"after typing, the layout before unticked: not back to it but on",
         {u"english", u"german", u"russian"},
         1,
         true,
         {u"german", u"russian"},
         u"german",
         u"russian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardHarness h;
        ASSERT_TRUE(h.ready);
        tick_only(c.ticked_before);
        const KeyPos layout_key = h.placeOf(u"layout");
        for (int i = 0; i < c.presses_before; ++i) {
            h.tap(layout_key);
        }
        if (c.typed) {
            h.tap({0, 1});
        }
        ASSERT_EQ(narrow(h.layout.name), narrow(c.shown_before));

        tick_only(c.ticked_after);
        h.tap(layout_key);
        EXPECT_EQ(narrow(h.keyboard->currentModes().layout_name), narrow(c.shown_after));
        // The keys carry the layout's characters and its caption.
        MyLayout want;
        want.Init(c.shown_after);
        ASSERT_FALSE(want.rows.empty());
        ASSERT_GE(want.rows[0].size(), 2u);
        EXPECT_EQ(h.layout.short_caption, want.short_caption);
        EXPECT_EQ(h.keyboard->keyChar({0, 1}).ch, want.rows[0][1]);
    }
}
