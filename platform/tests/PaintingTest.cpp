#include <filesystem>

#include "Screen.h"
#include "WindowTestSupport.h"

using tess::device::MessagePump;
using tess::device::Screen;

namespace {

class PaintingTest : public tess::testing::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        red_ = CreateSolidBrush(RGB(255, 0, 0));
        blue_ = CreateSolidBrush(RGB(0, 0, 255));
        WNDCLASSW wc{};
        wc.lpfnWndProc = &WindowTest::proc;
        wc.lpszClassName = u"RedWindow";
        wc.hbrBackground = red_;
        RegisterClassW(&wc);
    }
    void TearDown() override {
        WindowTest::TearDown();
        UnregisterClassW(u"RedWindow", nullptr);
        DeleteObject(red_);
        DeleteObject(blue_);
    }
    HBRUSH red_ = nullptr;
    HBRUSH blue_ = nullptr;
};

}  // namespace

// A red window with a blue square painted in WM_PAINT, partly under a
// topmost window that paints nothing; then the cover goes away and only
// the uncovered part is painted again.
TEST_F(PaintingTest, WindowsPaintOntoTheScreenWhereTheyAreSeen) {
    Screen::current()->clear(0x000000);
    int paints = 0;
    RECT last_paint{};
    handler() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        WCHAR cls[32];
        GetClassNameW(h, cls, 32);
        if (std::u16string(cls) == u"RedWindow") {
            ++paints;
            last_paint = ps.rcPaint;
            RECT square{10, 10, 40, 40};
            FillRect(dc, &square, blue_);
        }
        EndPaint(h, &ps);
        return 0;
    };
    HWND red = CreateWindowExW(0, u"RedWindow", u"", WS_POPUP | WS_VISIBLE, 20, 30, 100, 80,
                               nullptr, nullptr, nullptr, nullptr);
    HWND cover = make(WS_POPUP | WS_VISIBLE, {70, 60, 200, 200}, nullptr, WS_EX_TOPMOST);
    ASSERT_TRUE(red && cover);
    MessagePump::dispatch_pending();
    auto screen = Screen::current();
    screen->screenshot(std::filesystem::path(testing::TempDir()) / "painting_covered.png");
    EXPECT_EQ(screen->pixel(25, 35), 0xFF0000u);    // red background
    EXPECT_EQ(screen->pixel(35, 45), 0x0000FFu);    // the blue square
    EXPECT_EQ(screen->pixel(100, 100), 0x000000u);  // under the cover: untouched
    EXPECT_EQ(screen->pixel(119, 109), 0x000000u);
    EXPECT_EQ(paints, 1);

    ShowWindow(cover, SW_HIDE);
    MessagePump::dispatch_pending();
    screen->screenshot(std::filesystem::path(testing::TempDir()) / "painting_uncovered.png");
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(last_paint.left, 50);  // the uncovered part, client coordinates
    EXPECT_EQ(last_paint.top, 30);
    EXPECT_EQ(screen->pixel(100, 100), 0xFF0000u);
    EXPECT_EQ(screen->pixel(119, 109), 0xFF0000u);
    EXPECT_EQ(screen->pixel(120, 110), 0x000000u);  // outside the window

    // A context from GetDC draws on the visible part only; ReleaseDC takes
    // back only a context of that window.
    ShowWindow(cover, SW_SHOWNA);
    HDC dc = GetDC(red);
    ASSERT_NE(dc, nullptr) << GetLastError();
    RECT all{0, 0, 100, 80};
    FillRect(dc, &all, blue_);
    EXPECT_EQ(ReleaseDC(cover, dc), 0);
    EXPECT_EQ(ReleaseDC(red, dc), 1);
    EXPECT_EQ(screen->pixel(25, 35), 0x0000FFu);
    EXPECT_EQ(screen->pixel(100, 100), 0xFF0000u);  // the cover kept it

    // The screen's own context reads what is on it; ReleaseDC(NULL, ...)
    // gives back only such a context.
    HDC screen_dc = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen_dc, 100, 100), RGB(255, 0, 0));
    HDC memory = CreateCompatibleDC(screen_dc);
    EXPECT_EQ(ReleaseDC(nullptr, memory), 0);
    DeleteDC(memory);
    EXPECT_EQ(ReleaseDC(nullptr, screen_dc), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen_dc), 0);
}

// A window brought to the front by its activation shows the whole of
// itself, the part that lay under the window in front of it included, and
// so do its children where it does not paint over them.
TEST_F(PaintingTest, ActivationRepaintsWhatTheRaisedWindowHadCovered) {
    Screen::current()->clear(0x000000);
    handler() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        WCHAR cls[32];
        GetClassNameW(h, cls, 32);
        if (std::u16string(cls) == u"RedWindow") {
            RECT square{10, 10, 40, 40};
            FillRect(dc, &square, blue_);
        }
        EndPaint(h, &ps);
        return 0;
    };
    // Behind, at (20, 30) to (120, 110), with a child at (70, 70) to
    // (110, 100) whose blue square is at (80, 80) to (110, 100).
    HWND back = CreateWindowExW(0, u"RedWindow", u"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20,
                                30, 100, 80, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, u"RedWindow", u"", WS_CHILD | WS_VISIBLE, 50, 40, 40, 30, back,
                                 nullptr, nullptr, nullptr);
    HWND cover = make(WS_POPUP | WS_VISIBLE, {60, 60, 200, 200});
    ASSERT_TRUE(back && child && cover);
    MessagePump::dispatch_pending();
    auto screen = Screen::current();
    EXPECT_EQ(screen->pixel(90, 90), 0x000000u);  // under the cover: untouched
    ASSERT_TRUE(SetForegroundWindow(back));
    MessagePump::dispatch_pending();
    EXPECT_EQ(screen->pixel(65, 65), 0xFF0000u);    // the window's own background
    EXPECT_EQ(screen->pixel(115, 105), 0xFF0000u);  // its bottom right corner
    EXPECT_EQ(screen->pixel(90, 90), 0x0000FFu);    // the child's square
    EXPECT_EQ(screen->pixel(130, 130), 0x000000u);  // the cover, outside the window
}
