// A framework form on the emulated screen at both densities: the window
// paints its background picture and its controls through the back buffer,
// the focused control with its focus frame, above the shell and the notes.
// The screenshots are written for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "emulator/Emulator.h"
#include "emulator/tests/FakeSources.h"
#include "platform/device/MessagePump.h"
#include "platform/device/Screen.h"
#include "platform/device/Stylus.h"
#include "platform/device/TestDevice.h"
#include "skin/application/Application.h"
#include "skin/forms/Form.h"
#include "skin/forms/tests/fixtures/FaceControl.h"
#include "skin/forms/tests/fixtures/FormTestDevice.h"
#include "skin/forms/tests/fixtures/ProbeControl.h"

using namespace tess::emulator;
using tess::skin::Form;
using tess::skin::test::FaceControl;
using tess::skin::test::FormTestDevice;

namespace {

// Reads from the screen's own device context, so the colour is what finally shows there, with
// whatever window lies on top, and not what a form painted for itself.
COLORREF screen_pixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
}

// The emulated device with the shell, the notes and the input panel up,
// ready for a form of the demonstration skin.
struct DeviceOnScreen {
    // The emulator starts in the body, when the device and the application it runs on are already
    // built. The members are destroyed in reverse, so the emulator goes first and the device last.
    // A form made after this object opens above the shell and is destroyed before it.
    explicit DeviceOnScreen(const tess::device::SettingsOverrides& o = {}) : device(o) {
        emulator.start();
    }
    FormTestDevice device;
    tess::Application app{nullptr};
    Emulator emulator{fake_sources()};
};

}  // namespace

TEST(FormScreen, TheDemonstrationFormAtBothDensities) {
    struct Case {
        int width, height, dpi, scale;
        const char* file;
    };
    for (const Case& c :
         {Case{240, 320, 96, 1, "form-demo-96.png"}, Case{480, 640, 192, 2, "form-demo-192.png"}}) {
        tess::device::SettingsOverrides o;
        o.screen_width = c.width;
        o.screen_height = c.height;
        o.dpi = c.dpi;
        DeviceOnScreen on(o);
        Form form(nullptr, &on.device.demo(), u"Demo");
        FaceControl first(form, u"first");
        FaceControl second(form, u"second");
        form.set_active(true);
        // Lets the queued messages run, painting among them, before the screenshot is taken and
        // the pixels are read.
        tess::device::MessagePump::dispatch_pending();
        std::filesystem::path dir = std::filesystem::path(TESS_BINARY_DIR) / "emulator-tests";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(tess::device::Screen::current()->screenshot(dir / c.file));

        // The places and sizes below are in the skin's units and are multiplied by the scale, so
        // one set of numbers serves both densities.
        const int s = c.scale;
        RECT r{};
        GetWindowRect(form.window(), &r);
        EXPECT_EQ(r.right - r.left, 200 * s) << c.file;
        EXPECT_EQ(r.bottom - r.top, 120 * s) << c.file;
        // The panel's border and fill.
        EXPECT_EQ(screen_pixel(r.left, r.top), RGB(40, 60, 120)) << c.file;
        // The border is two units wide, and this is its last pixel; the next check takes the first
        // pixel of the fill. At scale 2 these are offsets 3 and 4 from the left edge.
        EXPECT_EQ(screen_pixel(r.left + 2 * s - 1, r.top + 50 * s), RGB(40, 60, 120)) << c.file;
        EXPECT_EQ(screen_pixel(r.left + 2 * s, r.top + 12 * s), RGB(230, 235, 245)) << c.file;
        // The focused field wears the focus frame over its face.
        EXPECT_EQ(screen_pixel(r.left + 20 * s, r.top + 20 * s), RGB(255, 140, 0)) << c.file;
        // The middle of the first field, 20 + 160 / 2 across and 20 + 30 / 2 down: the frame must
        // leave the face inside it as it was.
        EXPECT_EQ(screen_pixel(r.left + 100 * s, r.top + 35 * s), RGB(255, 255, 255)) << c.file;
        // The other one shows its face alone.
        EXPECT_EQ(screen_pixel(r.left + 20 * s, r.top + 70 * s), RGB(150, 150, 150)) << c.file;
        EXPECT_EQ(screen_pixel(r.left + 100 * s, r.top + 85 * s), RGB(255, 255, 255)) << c.file;
    }
}

TEST(FormScreen, TheTopBarShowsTheOkButtonOfAFormThatAsksAndSendsItIdok) {
    DeviceOnScreen on;
    Emulator& emulator = on.emulator;
    Form form(nullptr, &on.device.demo(), u"Demo");
    tess::skin::test::Journal journal;
    tess::skin::test::ProbeControl first(form, u"first", journal);
    RECT ok = emulator.bars().ok_button();
    // Nothing has asked for the button yet, so the bar has no window to send it to. Having a form
    // open is not enough.
    EXPECT_EQ(emulator.bars().ok_window(), nullptr);
    form.impl().register_button_ok(&first);
    EXPECT_EQ(emulator.bars().ok_window(), form.window());
    tess::device::MessagePump::dispatch_pending();
    std::filesystem::path dir = std::filesystem::path(TESS_BINARY_DIR) / "emulator-tests";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(tess::device::Screen::current()->screenshot(dir / "form-ok-button.png"));
    EXPECT_EQ(screen_pixel(ok.left + 6, ok.top + 4), RGB(70, 110, 190));
    // Drops what the control noted up to now, as the comparison below is with the whole journal.
    journal.clear();
    // The tap lands on the bar's button, outside the control. The journal must still show a click
    // in the form's own coordinates, which proves that the bar's message went through the form to
    // the registered control.
    tess::device::Stylus::down((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    tess::device::Stylus::up((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    tess::device::MessagePump::dispatch_pending();
    tess::device::Stylus::reset();
    // The OK button is clicked at its centre: (20, 20) 160 x 30.
    EXPECT_EQ(journal,
              (tess::skin::test::Journal{"first:left_down(100,35)", "first:left_up(100,35)"}));
    // Done while the control still lives; the bar must let go of the form at once, without
    // messages being dispatched.
    form.impl().unregister_button_ok(&first);
    EXPECT_EQ(emulator.bars().ok_window(), nullptr);
}

TEST(FormScreen, AFullScreenFormHidesTheBarsUntilItAsksForThemBack) {
    DeviceOnScreen on;
    Emulator& emulator = on.emulator;
    Form form(nullptr, &on.device.demo(), u"Demo");
    ASSERT_TRUE(IsWindowVisible(emulator.bars().top_bar()));
    SHFullScreen(form.window(), SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
    EXPECT_FALSE(IsWindowVisible(emulator.bars().top_bar()));
    EXPECT_FALSE(emulator.bars().panel_button_shown());
    SHFullScreen(form.window(), SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON);
    EXPECT_TRUE(IsWindowVisible(emulator.bars().top_bar()));
    EXPECT_TRUE(emulator.bars().panel_button_shown());
}

TEST(FormScreen, TheBarsFollowTheFullScreenWishOfTheWindowInFrontOnly) {
    DeviceOnScreen on;
    Emulator& emulator = on.emulator;
    Form form(nullptr, &on.device.demo(), u"Demo");
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"AboveTheForm";
    RegisterClassW(&wc);
    // Another window comes above the form, asking for full screen or for
    // the bars; the shell heeds whichever of the two is the foreground.
    struct Case {
        const char* what;
        // The form's own wish, made while it is in front and before the other window exists.
        bool form_full;
        DWORD ex;
        // Decides who is in front: SW_SHOW brings the new window to the foreground,
        // SW_SHOWNOACTIVATE leaves the form there.
        int show;
        bool other_full;
        // The expected end: other_full where the new window took the front, form_full where it did
        // not. In the last case the other window asks for full screen from behind, so the bars
        // stay.
        bool hidden;
    };
    const Case cases[] = {
        {"a window above the full-screen form that did not take the front", true, 0,
         SW_SHOWNOACTIVATE, false, true},
        {"a topmost window above it that did not take the front", true, WS_EX_TOPMOST,
         SW_SHOWNOACTIVATE, false, true},
        {"a window that took the front from the full-screen form", true, 0, SW_SHOW, false, false},
        {"a full-screen topmost window that took the front", false, WS_EX_TOPMOST, SW_SHOW, true,
         true},
        {"a full-screen window above the form that did not take the front", false, 0,
         SW_SHOWNOACTIVATE, true, false},
    };
    auto bars = [](bool full) {
        return full ? SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON : SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the form in front, whichever window the case before had activated.
        SetForegroundWindow(form.window());
        SHFullScreen(form.window(), bars(c.form_full));
        tess::device::MessagePump::dispatch_pending();
        // Confirms the starting state; without it a case could pass because the bars had never
        // followed the form.
        ASSERT_EQ(IsWindowVisible(emulator.bars().top_bar()), !c.form_full);
        HWND other = CreateWindowExW(c.ex, u"AboveTheForm", u"", WS_POPUP, 20, 60, 120, 120,
                                     nullptr, nullptr, nullptr, nullptr);
        ShowWindow(other, c.show);
        SHFullScreen(other, bars(c.other_full));
        tess::device::MessagePump::dispatch_pending();
        // Checks the case's own premise. If the wrong window were in front, the two checks on the
        // bars would say nothing about the rule.
        EXPECT_EQ(GetForegroundWindow() == other, c.show == SW_SHOW);
        EXPECT_EQ(IsWindowVisible(emulator.bars().top_bar()), !c.hidden);
        EXPECT_EQ(emulator.bars().panel_button_shown(), !c.hidden);
        DestroyWindow(other);
        // Lets the shell deal with the closed window before the next case sets its own wishes.
        tess::device::MessagePump::dispatch_pending();
    }
    // Comes after the loop because a class can be unregistered only when no window of it is left.
    UnregisterClassW(u"AboveTheForm", nullptr);
}

TEST(FormScreen, FormsPlaceThemselvesAgainWhenTheInputPanelComesAndGoes) {
    // Counts placements made after construction. While Form's constructor runs, a virtual call
    // does not reach this override, and the counter gets its zero only once that constructor is
    // done.
    struct Counting : Form {
        using Form::Form;
        void place() override {
            ++placements;
            Form::place();
        }
        int placements = 0;
    };
    DeviceOnScreen on;
    Emulator& emulator = on.emulator;
    Counting form(nullptr, &on.device.demo(), u"Demo");
    RECT above{};
    GetWindowRect(form.window(), &above);
    // Taken just before the panel is hidden. Only a rise is asked for, not an exact number, so
    // placing twice for one change is allowed.
    int before = form.placements;
    emulator.host().hide();
    tess::device::MessagePump::dispatch_pending();
    EXPECT_GT(form.placements, before);
    RECT centred{};
    GetWindowRect(form.window(), &centred);
    // Hiding the panel moves the lower edge of the work area down. A form 120 high centred between
    // 26 and 214 has its top at 60; between 26 and 294 it is at 100.
    EXPECT_GT(centred.top, above.top) << "centred in the taller work area";
}
