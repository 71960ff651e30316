/*
 * Checks three device rules against tables of expected answers: which device letters suit which
 * device, which drawing scale fits a screen, and how much room the bars leave.
 */
#include "skin/format/DeviceFit.h"

#include <gtest/gtest.h>

using namespace tess::skin;

TEST(DeviceFit, DeviceLetters) {
    struct Case {
        const char16_t* letters;
        bool pocket_pc, smartphone;
    };
    // Empty letters suit both kinds of device; an unknown letter suits neither.
    for (const Case& c : {Case{u"PS", true, true}, Case{u"", true, true}, Case{u"P", true, false},
                          Case{u"S", false, true}, Case{u"x", false, false}}) {
        EXPECT_EQ(suits_device(c.letters, false), c.pocket_pc);
        EXPECT_EQ(suits_device(c.letters, true), c.smartphone);
    }
}

TEST(DeviceFit, ScaleFromTheResolutionTable) {
    auto table = [](std::initializer_list<Resolution> entries) {
        // Entries not given stay 0 by 0, and a table of nothing else yields scale 1.
        std::array<Resolution, kResolutionCount> t{};
        std::copy(entries.begin(), entries.end(), t.begin());
        return t;
    };
    // 240x320 doubled fills 480x640 exactly, so the scale is 2. Adding an entry of the screen's
    // own size brings it back to 1, as do a false last argument and an empty screen.
    EXPECT_EQ(choose_scale(table({{240, 320}}), 480, 640, true), 2);
    EXPECT_EQ(choose_scale(table({{240, 320}, {480, 640}}), 480, 640, true), 1);
    EXPECT_EQ(choose_scale(table({{240, 320}}), 480, 640, false), 1);
    EXPECT_EQ(choose_scale(table({{240, 320}}), 0, 0, true), 1);
    EXPECT_EQ(choose_scale(table({}), 480, 640, true), 1);
    // Entries larger than the screen at both scales never fit.
    EXPECT_EQ(choose_scale(table({{800, 800}}), 480, 640, true), 1);
    // Huge entries read from a file must not overflow the measure.
    EXPECT_EQ(choose_scale(table({{0xffffffffu, 0xffffffffu}, {240, 320}}), 480, 640, true), 2);
}

TEST(DeviceFit, WorkAreaLeavesTheBars) {
    struct Case {
        int width, height;
        bool smartphone, full_screen;
        WorkArea expected;
    };
    // The height loses one bar at the top and one at the bottom: 320 - 2 * 26 = 268. At width 480
    // the bars double, 640 - 2 * 52 = 536, while 479 still has 26. The smartphone size 300x400
    // keeps the whole screen.
    for (const Case& c : {Case{240, 320, false, false, {0, 26, 240, 268}},
                          Case{480, 640, false, false, {0, 52, 480, 536}},
                          Case{240, 320, false, true, {0, 0, 240, 320}},
                          Case{479, 640, false, false, {0, 26, 479, 588}},
                          Case{176, 220, true, false, {0, 20, 176, 180}},
                          Case{240, 320, true, false, {0, 27, 240, 266}},
                          Case{352, 416, true, false, {0, 40, 352, 336}},
                          Case{640, 480, true, false, {0, 54, 640, 372}},
                          Case{300, 400, true, false, {0, 0, 300, 400}}}) {
        WorkArea got = work_area(c.width, c.height, c.smartphone, c.full_screen);
        EXPECT_EQ(got.y, c.expected.y) << c.width;
        EXPECT_EQ(got.width, c.expected.width) << c.width;
        EXPECT_EQ(got.height, c.expected.height) << c.width;
    }
}
