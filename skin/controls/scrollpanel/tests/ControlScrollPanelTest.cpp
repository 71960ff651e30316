// The scroll panel on its test form: which bars a content
// needs, with the one-way re-check, where the content and the bars go,
// and the bars made from the panel's kinds.
#include "skin/controls/scrollpanel/ControlScrollPanel.h"

#include <gtest/gtest.h>

#include "skin/forms/tests/fixtures/ControlForm.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;

namespace {

struct PanelForm : ControlForm {
    PanelForm() : ControlForm(TESS_SCROLL_PANEL_FORM_SKIN, u"ScrollPanels") {}
    // (0, 150) 100 x 60; borders of 2 leave 96 x 56 at (2, 152); each bar
    // takes 10 and a margin of 1 on both sides.
    ControlScrollPanel panel{*form, u"spanel"};
    Control content{panel.nested(), u"", ConfigMode::Unconfigured};
};

}  // namespace

TEST(ControlScrollPanel, TheBarsMadeFromItsKinds) {
    PanelForm f;
    EXPECT_TRUE(f.panel.vertical_bar().vertical());
    EXPECT_FALSE(f.panel.horizontal_bar().vertical());
    EXPECT_FALSE(f.panel.vertical_bar().is_focusable());
    EXPECT_EQ(f.panel.scroll_height(), 10) << "ScrollWidth stands for it";
}

TEST(ControlScrollPanel, AContentThatDoesNotFitShowsTheBarsItNeeds) {
    PanelForm f;
    struct Case {
        SIZE content;
        bool vertical;
        bool horizontal;
        SIZE area;
    };
    const Case cases[] = {
        {{96, 56}, false, false, {96, 56}},
        {{50, 57}, true, false, {84, 56}},
        // One pixel taller, then too wide for the narrowed area.
        {{96, 57}, true, true, {84, 44}},
        {{97, 40}, false, true, {96, 44}},
        // Only too wide, but then too tall for the lowered area.
        {{97, 50}, true, true, {84, 44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.content.cx << " x " << c.content.cy);
        f.panel.fit_content(f.content, c.content);
        EXPECT_EQ(f.panel.vertical_bar().visible_flag(), c.vertical);
        EXPECT_EQ(f.panel.horizontal_bar().visible_flag(), c.horizontal);
        EXPECT_EQ(f.content.position().x, 2);
        EXPECT_EQ(f.content.position().y, 152);
        EXPECT_EQ(f.content.size().cx, c.area.cx);
        EXPECT_EQ(f.content.size().cy, c.area.cy);
    }
}

TEST(ControlScrollPanel, TheBarsStandBesideTheContentArea) {
    PanelForm f;
    f.panel.fit_content(f.content, {200, 200});
    f.panel.place_scroll_bars();
    // The area is (2, 152) 84 x 44.
    const ControlScrollBar& v = f.panel.vertical_bar();
    EXPECT_EQ(v.origin().x, 2 + 84 + 1);
    EXPECT_EQ(v.origin().y, 153);
    EXPECT_EQ(v.size().cx, 10);
    EXPECT_EQ(v.size().cy, 44 - 2);
    const ControlScrollBar& h = f.panel.horizontal_bar();
    EXPECT_EQ(h.origin().x, 3);
    EXPECT_EQ(h.origin().y, 152 + 44 + 1);
    EXPECT_EQ(h.size().cx, 84 - 2);
    EXPECT_EQ(h.size().cy, 10);
    // Placed also while hidden.
    f.panel.fit_content(f.content, {10, 10});
    f.panel.place_scroll_bars();
    EXPECT_FALSE(v.visible_flag());
    EXPECT_EQ(v.origin().x, 2 + 96 + 1);
}
