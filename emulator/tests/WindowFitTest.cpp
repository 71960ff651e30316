// The device's window on host screens of every size: whole factors while
// they fit, smaller when the host is small, never off the host's area.
#include <gtest/gtest.h>

#include "emulator/WindowFit.h"

using namespace tess::emulator;

TEST(WindowFit, TheWindowLiesWhollyOnTheHostsArea) {
    struct Case {
        const char* name;
        // 0 asks for the default factor: 2 for the 240x320 screen where it fits, 1 for the 480x640
        // one.
        int screen_w, screen_h, zoom;
        HostArea host;
        WindowPlace want;
    };
    // The window is centred on the area: 480x640 on 1920x1080 lies at (1920 - 480) / 2 = 720 and
    // (1080 - 640) / 2 = 220. On the 800x600 host even factor 1 is too tall, so 640 shrinks to 600
    // and 480 in proportion to 450, with zoom still 1 and reduced set. A default that drops from 2
    // to 1 does not set reduced; an asked factor that drops does.
    const Case cases[] = {
        {"the default doubles a small screen",
         240,
         320,
         0,
         {0, 0, 1920, 1080},
         {720, 220, 480, 640, 2, false}},
        {"a large screen is shown as it is",
         480,
         640,
         0,
         {0, 0, 1920, 1080},
         {720, 220, 480, 640, 1, false}},
        {"the default gives way on a small host",
         240,
         320,
         0,
         {0, 0, 640, 480},
         {200, 80, 240, 320, 1, false}},
        {"a factor asked for gives way and says so",
         480,
         640,
         2,
         {0, 0, 1920, 1080},
         {720, 220, 480, 640, 1, true}},
        {"a factor that fits is kept",
         240,
         320,
         3,
         {0, 0, 1920, 1080},
         {600, 60, 720, 960, 3, false}},
        {"a host smaller than the screen shrinks it",
         480,
         640,
         0,
         {0, 0, 800, 600},
         {175, 0, 450, 600, 1, true}},
        {"the area's origin is kept (a panel on the left)",
         240,
         320,
         1,
         {100, 30, 400, 400},
         {180, 70, 240, 320, 1, false}},
    };
    for (const Case& c : cases) {
        WindowPlace got = fit_window(c.screen_w, c.screen_h, c.zoom, c.host);
        EXPECT_EQ(got.x, c.want.x) << c.name;
        EXPECT_EQ(got.y, c.want.y) << c.name;
        EXPECT_EQ(got.width, c.want.width) << c.name;
        EXPECT_EQ(got.height, c.want.height) << c.name;
        EXPECT_EQ(got.zoom, c.want.zoom) << c.name;
        EXPECT_EQ(got.reduced, c.want.reduced) << c.name;
        // These bounds also hold the table itself to the rule, as a wanted place outside its host
        // area would fail here.
        EXPECT_GE(got.x, c.host.x) << c.name;
        EXPECT_GE(got.y, c.host.y) << c.name;
        EXPECT_LE(got.x + got.width, c.host.x + c.host.width) << c.name;
        EXPECT_LE(got.y + got.height, c.host.y + c.host.height) << c.name;
    }
}

TEST(WindowFit, WithoutAKnownHostTheSizeIsAsAsked) {
    // With no host area to limit it, the default factor 2 stands, giving 480x640; the position is
    // left unchecked.
    WindowPlace got = fit_window(240, 320, 0, std::nullopt);
    EXPECT_EQ(got.width, 480);
    EXPECT_EQ(got.height, 640);
    EXPECT_FALSE(got.reduced);
}
