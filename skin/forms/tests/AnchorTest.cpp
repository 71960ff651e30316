// Anchoring one axis: the formulas per mode, their integer division toward
// zero, and a container drawn with no length.
#include "skin/forms/Anchor.h"

#include <gtest/gtest.h>

using namespace tess::skin;

TEST(Anchor, NamesAreMatchedExactly) {
    struct Case {
        const char16_t* text;
        Anchor mode;
    };
    const Case cases[] = {
        {u"MIN_SIDE", Anchor::MinSide}, {u"BOTH_SIDE", Anchor::BothSide},
        {u"MAX_SIDE", Anchor::MaxSide}, {u"RATIO", Anchor::Ratio},
        {u"CENTER", Anchor::Center},    {u"ratio", Anchor::MinSide},
        {u"", Anchor::MinSide},         {u"RATIO ", Anchor::MinSide},
        {u"CENTRE", Anchor::MinSide},   {u"3", Anchor::MinSide},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(anchor_from_text(cases[i].text), cases[i].mode) << "case " << i;
    }
}

TEST(Anchor, AxisFormulas) {
    struct Case {
        const char* what;
        Anchor mode;
        int origin, length, design, position, skin_length;
        int want_position, want_length;
    };
    const Case cases[] = {
        // The container doubles from 240 to 480.
        {"min side keeps both", Anchor::MinSide, 0, 480, 240, 10, 100, 10, 100},
        {"both sides grow the length", Anchor::BothSide, 0, 480, 240, 10, 100, 10, 340},
        {"max side follows the far edge", Anchor::MaxSide, 0, 480, 240, 200, 30, 440, 30},
        {"ratio scales both", Anchor::Ratio, 0, 480, 240, 10, 100, 20, 200},
        // The centre moves from 60 to 120, the length stays.
        {"center moves the centre", Anchor::Center, 0, 480, 240, 10, 100, 70, 100},
        {"the origin is added", Anchor::BothSide, 7, 480, 240, 10, 100, 17, 340},
        {"ratio adds the origin", Anchor::Ratio, 5, 480, 240, 10, 100, 25, 200},
        // Shrinking: 240 to 100. Ratio: 100*7/240 = 2 (2.9), 100*(7+50)/240 = 23 (23.75).
        {"ratio truncates", Anchor::Ratio, 0, 100, 240, 7, 50, 2, 21},
        // Centre: h = 51 / 2 = 25; ((7 + 25) * 100) / 240 = 13 (13.3); 13 - 25 = -12.
        {"center truncates the half and the quotient", Anchor::Center, 0, 100, 240, 7, 51, -12, 51},
        // Negative skin positions truncate toward zero: 100 * -7 / 240 = -2 (-2.9),
        // 100 * 43 / 240 = 17 (17.9).
        {"ratio of a negative position", Anchor::Ratio, 0, 100, 240, -7, 50, -2, 19},
        {"both sides may shrink below zero", Anchor::BothSide, 0, 100, 240, 10, 100, 10, -40},
        // Design length 0: the scaling modes place as min side does.
        {"ratio with no design length", Anchor::Ratio, 3, 480, 0, 10, 100, 13, 100},
        {"center with no design length", Anchor::Center, 3, 480, 0, 10, 100, 13, 100},
        {"max side with no design length", Anchor::MaxSide, 0, 480, 0, 10, 100, 490, 100},
        // Products beyond 2^31 stay exact.
        {"large products", Anchor::Ratio, 0, 40000, 30000, 30000, 30000, 40000, 40000},
    };
    for (const Case& c : cases) {
        AxisPlacement got =
            anchor_axis(c.mode, c.origin, c.length, c.design, c.position, c.skin_length);
        EXPECT_EQ(got.position, c.want_position) << c.what;
        EXPECT_EQ(got.length, c.want_length) << c.what;
    }
}
