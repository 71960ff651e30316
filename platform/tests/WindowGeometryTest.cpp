/*
 * Checks which screen pixels of a window are visible, given its parents, the windows in front and
 * the screen edge. The visible rectangles are painted into a map of the 240 × 320 screen and
 * compared pixel by pixel with a rule written as a lambda, so how the area is split into
 * rectangles does not matter, only that they never overlap.
 */
#include "WindowGeometry.h"

#include <vector>

#include "WindowTestSupport.h"

using tess::platform::window_geometry;

namespace {

class WindowGeometryTest : public tess::testing::WindowTest {};

// Which screen pixels a list of rectangles covers; also checks that no
// pixel is covered twice.
std::vector<bool> coverage(const std::vector<RECT>& rects) {
    // One flag for each screen pixel, row by row: (10, 2) is at 2 × 240 + 10 = 490. The rectangles
    // must lie on the screen, as the index is not checked.
    std::vector<bool> covered(240 * 320, false);
    for (const RECT& r : rects) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            for (LONG x = r.left; x < r.right; ++x) {
                size_t i = static_cast<size_t>(y * 240 + x);
                EXPECT_FALSE(covered[i]) << "pixel covered twice at " << x << "," << y;
                covered[i] = true;
            }
        }
    }
    return covered;
}

// Right and bottom are exclusive, so adjoining rectangles share no pixel.
bool inside(const RECT& r, LONG x, LONG y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Compares every screen pixel of the window's visible area with `seen`, which gets screen
// coordinates and returns whether the pixel should be visible.
void expect_visible(HWND hwnd, const std::function<bool(LONG, LONG)>& seen) {
    auto g = window_geometry(hwnd);
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(g.has_value());
    std::vector<bool> covered = coverage(g->visible_rects);
    int wrong = 0;
    for (LONG y = 0; y < 320; ++y) {
        for (LONG x = 0; x < 240; ++x) {
            // `wrong` goes up only for a mismatch, and only the first five are reported, so one
            // misplaced rectangle does not flood the log.
            if (covered[static_cast<size_t>(y * 240 + x)] != seen(x, y) && wrong++ < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " expected "
                              << (seen(x, y) ? "visible" : "hidden");
            }
        }
    }
}

}  // namespace

TEST_F(WindowGeometryTest, ClippedByParentsAndWindowsInFront) {
    // A topmost window made first still stays in front of later ones.
    HWND topmost = make(WS_POPUP | WS_VISIBLE, {0, 0, 20, 20}, nullptr, WS_EX_TOPMOST);
    HWND a = make(WS_POPUP | WS_VISIBLE | WS_BORDER, {10, 10, 110, 110});
    // Child positions count from the parent's client area, which the border moves to (11, 11). So
    // -5, 40, 60, 200 become 6, 51, 71, 211 on the screen.
    HWND child = make(WS_CHILD | WS_VISIBLE, {-5, 40, 60, 200}, a);
    // Made after `a`, so it starts in front of it.
    HWND b = make(WS_POPUP | WS_VISIBLE, {60, 60, 200, 200});
    ASSERT_TRUE(topmost && a && child && b);

    // The window's 10 to 110 less one pixel of border on each side.
    const RECT a_client{11, 11, 109, 109};
    const RECT b_rect{60, 60, 200, 200};
    const RECT t_rect{0, 0, 20, 20};
    auto g = window_geometry(a);
    EXPECT_EQ(g->client_origin.x, 11);
    EXPECT_EQ(g->client_origin.y, 11);
    // Without WS_CLIPCHILDREN the parent's area includes its children.
    expect_visible(a, [&](LONG x, LONG y) {
        return inside(a_client, x, y) && !inside(b_rect, x, y) && !inside(t_rect, x, y);
    });
    // The child sticks out of its parent on the left and at the bottom.
    const RECT child_screen{6, 51, 71, 211};
    expect_visible(child, [&](LONG x, LONG y) {
        return inside(child_screen, x, y) && inside(a_client, x, y) && !inside(b_rect, x, y);
    });

    // From here on the parent's area leaves out its visible child.
    SetWindowLongW(a, GWL_STYLE, GetWindowLongW(a, GWL_STYLE) | WS_CLIPCHILDREN);
    expect_visible(a, [&](LONG x, LONG y) {
        return inside(a_client, x, y) && !inside(b_rect, x, y) && !inside(t_rect, x, y) &&
               !inside(child_screen, x, y);
    });

    // Brought to the front, A covers B, but the topmost window stays above.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    expect_visible(a, [&](LONG x, LONG y) {
        return inside(a_client, x, y) && !inside(t_rect, x, y) && !inside(child_screen, x, y);
    });
    // The whole window of `a` hides `b`, border included, so the rule uses 10 to 110 and not the
    // client area.
    expect_visible(b, [&](LONG x, LONG y) {
        return inside(b_rect, x, y) && !inside({10, 10, 110, 110}, x, y);
    });
}

TEST_F(WindowGeometryTest, HiddenWindowsShowNothingAndHideNothing) {
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND child = make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, a);
    // Made last and as large as the screen, so it would hide everything if hidden windows counted.
    HWND cover = make(WS_POPUP, {0, 0, 240, 320});  // never shown
    (void)cover;
    expect_visible(child, [](LONG x, LONG y) { return inside({0, 0, 50, 50}, x, y); });
    ShowWindow(a, SW_HIDE);
    // The child was not hidden itself; a hidden parent is enough to make it invisible.
    EXPECT_TRUE(window_geometry(child)->visible_rects.empty());
    EXPECT_FALSE(IsWindowVisible(child));
    // An unknown handle gives no geometry at all, unlike a hidden window, which has one with no
    // rectangles.
    EXPECT_FALSE(window_geometry(reinterpret_cast<HWND>(0x12345)).has_value());
}

TEST_F(WindowGeometryTest, ClippedToTheScreen) {
    // Only 40 × 20 of its 100 × 100 pixels lie on the screen.
    HWND a = make(WS_POPUP | WS_VISIBLE, {200, 300, 300, 400});
    expect_visible(a, [](LONG x, LONG y) { return x >= 200 && y >= 300; });
}

TEST_F(WindowGeometryTest, ChildMadeTopLevelKeepsItsScreenPlace) {
    HWND a = make(WS_POPUP | WS_VISIBLE | WS_BORDER, {10, 20, 110, 120});
    // The parent's client area starts at (11, 21), which puts this at (16, 26). It is made hidden
    // and shown only after it has changed parents.
    HWND lens = make(WS_CHILD, {5, 5, 45, 25}, a, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    RECT before;
    GetWindowRect(lens, &before);
    EXPECT_EQ(before.left, 16);
    EXPECT_EQ(before.top, 26);
    // SetParent returns the previous parent.
    EXPECT_EQ(SetParent(lens, nullptr), a);
    RECT after;
    GetWindowRect(lens, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(GetParent(lens), nullptr);
    // Now a topmost top-level window: it hides its old parent's corner.
    ShowWindow(lens, SW_SHOW);
    // This raises `a` only among the ordinary windows, so the topmost one keeps covering it.
    BringWindowToTop(a);
    expect_visible(a, [&](LONG x, LONG y) {
        return inside({11, 21, 109, 119}, x, y) && !inside(after, x, y);
    });
}
