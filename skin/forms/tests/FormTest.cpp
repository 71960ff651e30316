// The top-level form and its window on the device: placement by start
// position, the OK buttons and the title-bar OK button, the command lines
// of a second start, keys and characters by device class, painting through
// the back buffer, default and cancel buttons, and nested modal loops.
#include "common/log/Gluck.h"
#include "skin/forms/Form.h"

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/device/Composition.h"
#include "platform/device/MessageBoxes.h"
#include "platform/device/MessagePump.h"
#include "platform/device/ShellState.h"
#include "platform/device/Stylus.h"
#include "skin/application/Application.h"
#include "skin/forms/Control.h"
#include "skin/forms/KeyCodes.h"
#include "skin/forms/tests/fixtures/FormTestDevice.h"
#include "skin/forms/tests/fixtures/ProbeControl.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MessagePump;
using tess::device::ShellState;

namespace {

// A device with the program's application object.
struct Program {
    // The device is declared before the application, so it exists when the application is built
    // and goes away after it.
    explicit Program(const device::SettingsOverrides& o = {}) : device(o) {}
    FormTestDevice device;
    Application app{nullptr};
};

// The form "Centred" with probes for its two controls.
struct CentredForm {
    // The order of the members matters twice. Each one uses those above it, and destruction runs
    // backwards, so the probes leave the form before the form goes. Tests also unpack the struct
    // by position into p, form, journal, ok and cancel.
    Program p;
    Form form{nullptr, &p.device.properties(), u"Centred"};
    Journal journal;
    ProbeControl ok{form, u"ok", journal};          // (10, 10) 80 x 30
    ProbeControl cancel{form, u"cancel", journal};  // (110, 10) 80 x 30
};

// Gives screen coordinates, while the controls' rectangles are relative to the form.
RECT window_rect(const Form& form) {
    RECT r{};
    GetWindowRect(form.window(), &r);
    return r;
}

// A control whose timer runs a step of a test inside a modal loop.
struct Step : Control {
    // Unconfigured, so the control needs no entry of its own in the skin.
    Step(FormBase& form, std::function<void()> step)
        : Control(form, u"step", ConfigMode::Unconfigured), run(std::move(step)) {}
    void on_timer(int) override {
        // Stopped before the step runs, because a step may start a modal loop of its own; a timer
        // still running would fire inside that loop and start the step a second time.
        stop_timer();
        run();
    }
    std::function<void()> run;
};

// A form that records its command lines.
struct Listening : Form {
    using Form::Form;
    void on_command_line(const std::u16string& text) override { lines.push_back(text); }
    std::vector<std::u16string> lines;
};

void send_copy_data(HWND to, ULONG_PTR data, const std::u16string& text) {
    COPYDATASTRUCT copy{};
    copy.dwData = data;
    // The size is in bytes, two for each UTF-16 unit, and leaves out the terminator, so the
    // receiver has to go by the length.
    copy.cbData = static_cast<DWORD>(text.size() * 2);
    copy.lpData = const_cast<char16_t*>(text.data());
    // SendMessageW returns after the receiver is done, so the pointer into text stays valid for as
    // long as it is needed.
    SendMessageW(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
}

}  // namespace

TEST(Form, PlacementByStartPosition) {
    struct Case {
        const char16_t* form;
        RECT want;  // x, y, width, height
    };
    // The height works the same way: y = 26 + (268 - 100) / 2 = 110. For the second form x = 240 -
    // 200 = 40, which puts its right edge on that of the work area.
    const Case cases[] = {
        // Centred in the work area (0, 26) 240 x 268: x = (240 - 200) / 2.
        {u"Centred", {20, 110, 200, 100}},
        // At the top of the work area, at its right edge.
        {u"Top", {40, 26, 200, 100}},
    };
    for (const Case& c : cases) {
        // A fresh device and application for each form, so no window of an earlier case can
        // influence the placement.
        Program p;
        Form form(nullptr, &p.device.properties(), c.form);
        RECT r = window_rect(form);
        std::string name(c.form, c.form + std::char_traits<char16_t>::length(c.form));
        EXPECT_EQ(r.left, c.want.left) << name;
        EXPECT_EQ(r.top, c.want.top) << name;
        EXPECT_EQ(r.right - r.left, c.want.right) << name;
        EXPECT_EQ(r.bottom - r.top, c.want.bottom) << name;
    }
    // StartPosition 6: where the system put it, over the device's work area.
    Program p;
    Form stay(nullptr, &p.device.properties(), u"Stay");
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT r = window_rect(stay);
    EXPECT_EQ(r.left, work.left);
    // All four edges are compared: the window fills the work area instead of keeping a size from
    // the skin.
    EXPECT_EQ(r.top, work.top);
    EXPECT_EQ(r.right, work.right);
    EXPECT_EQ(r.bottom, work.bottom);
}

TEST(Form, TheFormJoinsTheLiveListAndWindowSizeAnchorsIt) {
    Program p;
    {
        Form form(nullptr, &p.device.properties(), u"Centred");
        // The constructor enters the form in the list and the destructor takes it out, which is
        // why the form lives in an inner block.
        EXPECT_EQ(Form::live_forms(), std::vector<Form*>{&form});
        EXPECT_EQ(form.top_form(), &form);
        EXPECT_EQ(form.size().cx, 200) << "the window's client size";
        char16_t title[32] = {};
        GetWindowTextW(form.window(), title, 32);
        EXPECT_EQ(std::u16string(title), u"Loading...");
    }
    EXPECT_TRUE(Form::live_forms().empty());
}

TEST(Form, OkButtonsShowAndHideTheTitleBarButton) {
    CentredForm f;
    auto& [p, form, journal, ok, cancel] = f;
    FormImpl& impl = form.impl();
    EXPECT_FALSE(ShellState::of(form.window()).done_button);
    impl.register_button_ok(&ok);
    EXPECT_TRUE(ShellState::of(form.window()).done_button);
    impl.register_button_ok(&cancel);
    // The button registered first goes first; the title-bar button must stay, since cancel is
    // still registered. It depends on the number of buttons, not on which one came first.
    impl.unregister_button_ok(&ok);
    EXPECT_TRUE(ShellState::of(form.window()).done_button);
    impl.unregister_button_ok(&cancel);
    EXPECT_FALSE(ShellState::of(form.window()).done_button);
    std::u16string log = p.device.log();
    // The adjacent literals join into one string, so the four lines must stand directly after each
    // other. The count goes 1, 2, 1, 0, and removals are logged under the same name as additions.
    for (const char16_t* line :
         {u"FormImpl::register_button_ok size=1\nFormImpl::register_button_ok size=2\n"
          u"FormImpl::register_button_ok size=1\nFormImpl::register_button_ok size=0\n"}) {
        EXPECT_NE(log.find(line), std::u16string::npos);
    }
}

TEST(Form, IdokClicksTheFirstUsableOkButtonAtItsCentre) {
    CentredForm f;
    auto& [p, form, journal, ok, cancel] = f;
    form.impl().register_button_ok(&ok);
    form.impl().register_button_ok(&cancel);
    // One button is hidden and the other disabled, so each of the two conditions is needed for the
    // click to find nothing.
    ok.set_visible(false);
    cancel.set_enabled(false);
    journal.clear();
    SendMessageW(form.window(), WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(journal.empty()) << "hidden and disabled OK buttons are not clicked";
    EXPECT_NE(p.device.log().find(u"FormImpl::window_proc WM_COMMAND IDOK\n"),
              std::u16string::npos);
    // Checked before the successful click, because the log keeps growing and would contain the
    // text afterwards.
    EXPECT_EQ(p.device.log().find(u"Button found!!!"), std::u16string::npos);
    cancel.set_enabled(true);
    journal.clear();
    SendMessageW(form.window(), WM_COMMAND, IDOK, 0);
    // The button ok was registered first but is still hidden, so cancel is taken. Its centre is x
    // = 110 + 80 / 2 = 150 and y = 10 + 30 / 2 = 25.
    EXPECT_EQ(journal, (Journal{"cancel:left_down(150,25)", "cancel:left_up(150,25)"}));
    EXPECT_NE(p.device.log().find(u"Button found!!!\n"), std::u16string::npos);
    form.impl().unregister_button_ok(&ok);
    form.impl().unregister_button_ok(&cancel);
}

TEST(Form, CommandLinesArriveInOrderAndOtherCopyDataIsIgnored) {
    Program p;
    Listening form(nullptr, &p.device.properties(), u"Centred");
    // A data value of 1 does not mark a command line, so this text must not appear in lines; 0
    // does.
    send_copy_data(form.window(), 1, u"ignored");
    send_copy_data(form.window(), 0, u"first");
    // The text for an empty command line is handed on as it is, not turned into an empty string.
    send_copy_data(form.window(), 0, u"%CommandLineEmpty%");
    // Runs the queue before the check, so the result holds whether a line is delivered during the
    // send or later.
    MessagePump::dispatch_pending();
    EXPECT_EQ(form.lines, (std::vector<std::u16string>{u"first", u"%CommandLineEmpty%"}));
}

TEST(Form, CharactersReachTheFocusedControlByDeviceClass) {
    struct Case {
        device::DeviceClass device_class;
        WPARAM character;
        bool typed;
    };
    // Control characters end at 0x1f, just below the space at 0x20. The same letter that a
    // Smartphone form types is dropped on a Pocket PC when it comes as a plain WM_CHAR.
    const Case cases[] = {
        {device::DeviceClass::Smartphone, 'a', true},
        {device::DeviceClass::Smartphone, 0x08, false},  // a control character
        {device::DeviceClass::Smartphone, 0x1f, false},
        {device::DeviceClass::PocketPC, 'a', false},  // only through the modal pump
    };
    for (const Case& c : cases) {
        device::SettingsOverrides o;
        o.device_class = c.device_class;
        Program p(o);
        Form form(nullptr, &p.device.properties(), u"Centred");
        Journal journal;
        ProbeControl ok(form, u"ok", journal);
        form.set_focus(&ok);
        SendMessageW(form.window(), WM_CHAR, c.character, 0);
        EXPECT_EQ(!journal.empty(), c.typed) << c.character;
    }
}

TEST(Form, ThePumpKeyMessageIsTextFirstThenTheKey) {
    Program p;
    Form form(nullptr, &p.device.properties(), u"Centred");
    Journal journal;
    ProbeControl ok(form, u"ok", journal);
    form.set_focus(&ok);
    // The message carries the virtual key and the character together. With a character the control
    // gets the text and then the key; with 0, as for Return, it gets the key alone.
    SendMessageW(form.window(), FormImpl::kPumpKey, 'Q', 'q');
    SendMessageW(form.window(), FormImpl::kPumpKey, VK_RETURN, 0);
    EXPECT_EQ(journal, (Journal{"ok:text:q", "ok:key_down:36", "ok:key_down:9"}));
}

TEST(Form, APaintAfterASizeChangeFillsTheNewBufferAndDrawsOnce) {
    Program p;
    Form form(nullptr, &p.device.properties(), u"Centred");
    Journal journal;
    ProbeControl ok(form, u"ok", journal);
    ok.journal_paints = true;
    // The first paint after creation has to be over, or it would be counted with the one caused by
    // the resize.
    MessagePump::dispatch_pending();
    journal.clear();
    // Grows the client area from 200 x 100 to 220 x 120, which needs a larger back buffer.
    MoveWindow(form.window(), 0, 26, 220, 120, TRUE);
    MessagePump::dispatch_pending();
    EXPECT_EQ(journal, (Journal{"ok:paint"}));
    // Nothing draws the background of this form: the new buffer's fill shows.
    HDC dc = GetDC(form.window());
    // Pixel (200, 100) is just outside the old area, whose last one was (199, 99), so its colour
    // can only come from the new buffer.
    EXPECT_EQ(GetPixel(dc, 200, 100), RGB(0, 255, 255));
    ReleaseDC(form.window(), dc);
    // A repaint of an area without controls draws nothing more.
    journal.clear();
    // The button covers (10, 10) to (90, 40), so this area misses it and the journal stays empty.
    form.invalidate(POINT{150, 80}, SIZE{10, 10});
    MessagePump::dispatch_pending();
    EXPECT_TRUE(journal.empty());
}

TEST(Form, EscapeAndReturnPressTheFirstUsableCancelAndDefaultButtons) {
    CentredForm f;
    auto& [p, form, journal, ok, cancel] = f;
    // Neither can take the focus, so the keys can reach them only through the cancel and default
    // lists and not as the focused control.
    ok.set_focusable(false);
    cancel.set_focusable(false);
    EXPECT_FALSE(form.on_key_down(key::kEscape)) << "no cancel button: nothing more";
    EXPECT_TRUE(journal.empty());
    form.add_cancel_button(&cancel);
    form.add_default_button(&ok);
    EXPECT_TRUE(form.on_key_down(key::kEscape));
    EXPECT_TRUE(form.on_key_up(key::kEscape));
    EXPECT_TRUE(form.on_key_down(key::kReturn));
    EXPECT_TRUE(form.on_key_up(key::kReturn));
    // Both buttons receive 9, the framework's number for Return. Escape is therefore turned into
    // the key that presses a button before it goes to the cancel button.
    EXPECT_EQ(journal,
              (Journal{"cancel:key_down:9", "cancel:key_up:9", "ok:key_down:9", "ok:key_up:9"}));
    // A disabled default button is passed over, and with no other in the list the key stays
    // unhandled.
    ok.set_enabled(false);
    EXPECT_FALSE(form.on_key_down(key::kReturn));
}

TEST(Form, NestedModalLoopsDisableTheParentAndRestoreItsState) {
    Program p;
    Form parent(nullptr, &p.device.properties(), u"Centred");
    // Set on the parent alone, so the child's loop shows whether the mode follows the form on top
    // or stays with the parent.
    parent.set_full_screen(true);
    bool parent_enabled_inside = true;
    Form* modal_inside = nullptr;
    bool full_screen_inside = true;
    // Owned outside the steps, so the pointer can still be compared after the child's loop has
    // ended.
    std::unique_ptr<Form> child;
    // Runs inside the parent's loop and starts the child's loop from there. Both timers are set
    // before their do_modal(), since that call returns only when its form is closed.
    Step parent_step(parent, [&] {
        child = std::make_unique<Form>(&parent, &p.device.properties(), u"Top");
        Step child_step(*child, [&] {
            parent_enabled_inside = IsWindowEnabled(parent.window()) != FALSE;
            modal_inside = Form::modal_form();
            full_screen_inside = Form::full_screen_mode();
            child->close();
        });
        child_step.start_timer(0.1);
        child->do_modal();
        // The child's loop is over here but the parent's is still running, so the parent has to be
        // modal, enabled and full screen again.
        EXPECT_EQ(Form::modal_form(), &parent);
        EXPECT_TRUE(IsWindowEnabled(parent.window()));
        EXPECT_TRUE(Form::full_screen_mode()) << "the parent's flag again";
        parent.close();
    });
    parent_step.start_timer(0.1);
    parent.do_modal();
    EXPECT_FALSE(parent_enabled_inside);
    EXPECT_EQ(modal_inside, child.get());
    EXPECT_FALSE(full_screen_inside);
    // After the outermost loop no modal form is left, and the full-screen mode goes with it.
    EXPECT_EQ(Form::modal_form(), nullptr);
    EXPECT_FALSE(Form::full_screen_mode());
    EXPECT_FALSE(IsWindowVisible(parent.window())) << "closing hides the window";
}

TEST(FormDeathTest, ASecondMainMenuIsAFatalReport) {
    GTEST_FLAG_SET(death_test_style, "fast");
    Program p;
    Form form(nullptr, &p.device.properties(), u"Centred");
    Control ok(form, u"ok");
    Control cancel(form, u"cancel");
    form.register_menu_main(&ok);
    // The statement runs in a child process that ends with the report, so in this process ok stays
    // the main menu and the test can go on.
    EXPECT_EXIT(form.register_menu_main(&cancel), testing::ExitedWithCode(tess::kGluckExitCode),
                "");
    // The line was written by the process that ended but is read here, so the log has to lie
    // outside that process's memory.
    EXPECT_NE(
        p.device.log().find(u"Gluck: Menu main is already exists @ Form::register_menu_main\n"),
        std::u16string::npos);
    // Removing a control that is not the registered menu is just as fatal as adding a second one.
    EXPECT_EXIT(form.unregister_menu_main(&cancel), testing::ExitedWithCode(tess::kGluckExitCode),
                "");
    form.unregister_menu_main(&ok);
    EXPECT_EQ(form.main_menu(), nullptr);
}

TEST(Form, TheDescribeMessageSendsTheFormsDescriptionToTheAsker) {
    CentredForm f;
    f.form.set_active(true);
    f.form.set_focus(&f.cancel);
    SetWindowTextW(f.form.window(), u"Settings \u00e9");
    // The asker: a window that keeps what WM_COPYDATA brings.
    static std::string received;
    // Static, because the window procedure is a lambda converted to a plain function pointer and
    // so can't capture locals. The statics outlive the test, hence the clearing before use.
    static ULONG_PTR received_data = 0;
    received.clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_COPYDATA) {
            const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(l);
            received_data = copy->dwData;
            // The data belongs to the sender and is valid only during the message, so it is copied
            // here with its length.
            received.assign(static_cast<const char*>(copy->lpData), copy->cbData);
            return TRUE;
        }
        return DefWindowProcW(h, m, w, l);
    };
    wc.lpszClassName = u"Asker";
    RegisterClassW(&wc);
    HWND asker =
        CreateWindowExW(0, u"Asker", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Registering the same name gives the same message number everywhere in the session, which is
    // how the asker and the form agree on it.
    UINT describe = RegisterWindowMessageW(u"TessarineDescribeForm");
    // The asker's window travels in wParam. The answer is already in received when this returns,
    // because the form replies while handling the message.
    SendMessageW(f.form.window(), describe, reinterpret_cast<WPARAM>(asker), 0);
    EXPECT_EQ(received_data, 0x54455353u);
    auto json = nlohmann::ordered_json::parse(received);
    EXPECT_EQ(json["form"], "Centred");
    // The description is UTF-8: U+00E9 from the title becomes the two bytes C3 A9.
    EXPECT_EQ(json["title"], "Settings \xc3\xa9");
    EXPECT_EQ(json["rect"], nlohmann::ordered_json({20, 110, 200, 100}));
    ASSERT_EQ(json["controls"].size(), 2u);
    // The whole text is compared, so the order of the keys counts too; ordered_json keeps them as
    // they were sent. The rectangle is relative to the form, unlike the form's own, which is on
    // the screen.
    EXPECT_EQ(json["controls"][0].dump(),
              R"({"name":"ok","class":"ProbeControl","rect":[10,10,80,30],"z":0,"tab":0,)"
              R"("visible":true,"enabled":true,"focusable":true,"focused":false})");
    EXPECT_EQ(json["controls"][1]["focused"], true);
    // An asker that is no window gets nothing, and nothing breaks.
    received.clear();
    SendMessageW(f.form.window(), describe, 12345, 0);
    EXPECT_TRUE(received.empty());
    DestroyWindow(asker);
}

TEST(Form, AHoldOnAControlWithGesturesIsARightClick) {
    CentredForm f;
    auto& [p, form, journal, ok, cancel] = f;
    ok.set_gestures(true);
    RECT r = window_rect(form);
    // The stylus works in screen coordinates. The window is at (20, 110), so this is (40, 130) on
    // the screen and (20, 20) in the form.
    POINT on_ok{r.left + 20, r.top + 20};
    // Held: the right button, at the press point, and no left press.
    tess::device::Stylus::down(on_ok.x, on_ok.y);
    // Only the down is queued when the form handles it, so no release is found in time and the
    // press counts as a hold. In the tap below both are queued before the dispatch.
    MessagePump::dispatch_pending();
    tess::device::Stylus::up(on_ok.x, on_ok.y);
    MessagePump::dispatch_pending();
    tess::device::Stylus::reset();
    EXPECT_EQ(journal, (Journal{"ok:entered", "ok:right_down(20,20)", "ok:right_up(20,20)"}));
    // A tap is an ordinary left press.
    journal.clear();
    tess::device::Stylus::down(on_ok.x, on_ok.y);
    tess::device::Stylus::up(on_ok.x, on_ok.y);
    MessagePump::dispatch_pending();
    tess::device::Stylus::reset();
    // There is no ok:entered this time, since the hover was kept from the hold before.
    EXPECT_EQ(journal, (Journal{"ok:left_down(20,20)", "ok:left_up(20,20)"}));
    // Without gestures a hold is a long left press.
    journal.clear();
    tess::device::Stylus::down(r.left + 120, r.top + 20);
    MessagePump::dispatch_pending();
    // A whole second passes with the pen down, and still no right button comes, because gestures
    // were switched on for ok only.
    MessagePump::advance_and_dispatch(1000);
    tess::device::Stylus::up(r.left + 120, r.top + 20);
    MessagePump::dispatch_pending();
    tess::device::Stylus::reset();
    EXPECT_EQ(journal, (Journal{"ok:left", "cancel:entered", "cancel:left_down(120,20)",
                                "cancel:left_up(120,20)"}));
}

TEST(Form, AFinishedCompositionIsTextForTheFocusedControl) {
    CentredForm f;
    auto& [p, form, journal, ok, cancel] = f;
    form.set_focus(&cancel);
    journal.clear();
    EXPECT_TRUE(tess::device::Composition::finish(form.window(), u"abc"));
    // The finished text arrives as one piece, not as one event for each character.
    EXPECT_EQ(journal, (Journal{"cancel:text:abc"}));
    // Read outside the message there is nothing.
    HIMC context = ImmGetContext(form.window());
    // The result string can be read only while the form handles the composition message, so the
    // form has to fetch it there; asked for later, it is gone.
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0), IMM_ERROR_NODATA);
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0), IMM_ERROR_GENERAL);
    ImmReleaseContext(form.window(), context);
}

TEST(Form, APressOutsideAComboFormClosesItInsteadOfPressing) {
    Program p;
    Form owner(nullptr, &p.device.properties(), u"Top");  // (40, 26) 200 x 100
    Form combo(&owner, &p.device.properties(), u"Centred", nullptr, Form::Window::Combo);
    Journal journal;
    ProbeControl ok(combo, u"ok", journal);
    RECT r = window_rect(combo);  // (20, 110) 200 x 100
    // The drop-down that opens it gives it the pen.
    SetCapture(combo.window());
    // This is (25, 230) on the screen: below the combo form, which ends at y = 210, and also
    // outside its owner, which ends at 126.
    tess::device::Stylus::down(r.left + 5, r.bottom + 20);
    MessagePump::dispatch_pending();
    tess::device::Stylus::up(r.left + 5, r.bottom + 20);
    tess::device::Stylus::reset();
    MessagePump::dispatch_pending();
    EXPECT_TRUE(journal.empty()) << "nothing was pressed";
    std::u16string log = p.device.log();
    // Both lines must follow each other directly: losing the capture is what sends the close. The
    // search for the received line then starts from here, so an earlier close can't satisfy it.
    size_t sent = log.find(u"WM_CAPTURECHANGED\nComboForm WM_CLOSE sent\n");
    ASSERT_NE(sent, std::u16string::npos);
    EXPECT_NE(log.find(u" WM_CLOSE received\n", sent), std::u16string::npos);
    EXPECT_EQ(GetCapture(), nullptr);
    // Inside, a press reaches the control, without taking the capture.
    SetCapture(combo.window());
    // The press outside ended the first capture, so it was set again above; the journal starts
    // empty for the press inside.
    journal.clear();
    tess::device::Stylus::down(r.left + 20, r.top + 20);
    MessagePump::dispatch_pending();
    EXPECT_EQ(journal, (Journal{"ok:entered", "ok:left_down(20,20)"}));
    tess::device::Stylus::up(r.left + 20, r.top + 20);
    MessagePump::dispatch_pending();
    tess::device::Stylus::reset();
}

TEST(Form, AParentClosedWhileItsChildRunsEndsWhenTheChildDoes) {
    Program p;
    Form parent(nullptr, &p.device.properties(), u"Centred");
    std::unique_ptr<Form> child;
    bool child_returned = false;
    // The parent's loop runs this step, which stays inside the child's loop until the child
    // closes. Only then can the parent's own loop go on and notice that it was closed.
    Step parent_step(parent, [&] {
        child = std::make_unique<Form>(&parent, &p.device.properties(), u"Top");
        Step child_step(*child, [&] {
            // The parent is closed first on purpose: the inner loop must not swallow that end, nor
            // take it for its own.
            parent.close();  // its loop's end arrives in the child's loop
            child->close();
        });
        child_step.start_timer(0.1);
        child->do_modal();
        child_returned = true;
    });
    // Should the parent's end be lost, this ends the test instead of hanging it.
    bool rescued = false;
    Step rescue(parent, [&] {
        rescued = true;
        parent.close();
    });
    parent_step.start_timer(0.1);
    // Ten seconds is far beyond the two steps of 0.1, so the rescue fires only if the parent's
    // loop is still running long after both closes.
    rescue.start_timer(10);
    parent.do_modal();
    EXPECT_TRUE(child_returned);
    EXPECT_FALSE(rescued) << "the parent's loop ended by its own close";
}
