// The container on the test form: creation with the design size and the
// auto-controls, the z-ordered list, focus in tab order with its wrap
// report, keys, pointer routing through the device's stylus, timers,
// painting in z-order, anchoring after a resize, and reload.
#include "skin/forms/FormBase.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/device/MessagePump.h"
#include "platform/device/Stylus.h"
#include "skin/controls/panel/ControlPanel.h"
#include "skin/forms/Control.h"
#include "skin/forms/KeyCodes.h"
#include "skin/forms/tests/fixtures/MainForm.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MessagePump;
using tess::device::Stylus;

namespace {

// Spares the tests a null check when nothing has the focus.
std::u16string focused_name(const FormBase& form) {
    return form.focused() != nullptr ? form.focused()->control_name() : u"";
}

// A key pressed on the device while the host window has the focus, with
// modifiers held around it.
void press_key(HWND window, BYTE virtual_key, std::initializer_list<BYTE> held = {}) {
    // Injected keys go to the window with the keyboard focus, so the focus must be set before the
    // first key event.
    SetFocus(window);
    for (BYTE m : held) {
        keybd_event(m, 0, 0, 0);
    }
    keybd_event(virtual_key, 0, 0, 0);
    keybd_event(virtual_key, 0, KEYEVENTF_KEYUP, 0);
    // The modifiers are let go after the key itself, so the key's down and up both fall within the
    // time they are held; nothing stays pressed for the next call.
    for (BYTE m : held) {
        keybd_event(m, 0, KEYEVENTF_KEYUP, 0);
    }
    MessagePump::dispatch_pending();
}

// Dispatching between down and up lets the form handle the press completely, capture included,
// before the release exists. Queuing both first would let a gesture check see them together.
void tap(int x, int y) {
    Stylus::down(x, y);
    MessagePump::dispatch_pending();
    Stylus::up(x, y);
    MessagePump::dispatch_pending();
    Stylus::reset();
}

}  // namespace

TEST(FormBase, CreationReadsTheDesignSizeAndMakesTheAutoControls) {
    MainForm f;
    EXPECT_EQ(f.form.design_size().cx, 240);
    EXPECT_EQ(f.form.design_size().cy, 200);
    EXPECT_EQ(f.form.size().cy, 200);
    // "btnAuto" names a class the framework does not have: skipped.
    ASSERT_EQ(f.form.auto_controls().size(), 1u);
    Control& panel = *f.form.auto_controls()[0];
    EXPECT_EQ(panel.control_name(), u"panelMain");
    EXPECT_NE(dynamic_cast<ControlPanel*>(&panel), nullptr);
    EXPECT_FALSE(panel.is_focusable()) << "auto-controls do not want focus";
}

TEST(FormBase, ASmartphoneUsesTheSizeWithoutButtons) {
    device::SettingsOverrides smartphone;
    smartphone.device_class = device::DeviceClass::Smartphone;
    MainForm f(u"Main", smartphone);
    EXPECT_EQ(f.form.design_size().cx, 240);
    // Only the height differs from the size read for the default device: 180 instead of 200.
    EXPECT_EQ(f.form.design_size().cy, 180);
}

TEST(FormBase, ContainersWithoutSkinFormReadNothing) {
    FormTestDevice device;
    // Each mode gets a fresh form with the same name as the configured one, so the mode alone
    // explains why nothing is read.
    for (ConfigMode mode : {ConfigMode::Kind, ConfigMode::Unconfigured}) {
        FormBase form(nullptr, &device.properties(), u"Main", mode, nullptr);
        form.create_auto_controls();
        EXPECT_EQ(form.design_size().cx, 0);
        EXPECT_TRUE(form.auto_controls().empty());
    }
    FormBase unnamed(nullptr, &device.properties(), u"", ConfigMode::Form, nullptr);
    unnamed.create_auto_controls();
    EXPECT_EQ(unnamed.design_size().cx, 0);
    EXPECT_TRUE(unnamed.auto_controls().empty());
}

TEST(FormBase, TheListIsOrderedByZOrderAndKeepsCreationOrderForEqualOnes) {
    FormTestDevice device;
    FormBase form(nullptr, &device.properties(), u"Main", ConfigMode::Form, nullptr);
    // Created as high, second, low, first, so the sorted list can't come from creation order: 0,
    // 1, 3, 3 gives first, second, high, low.
    Control high(form, u"high");      // z 3
    Control second(form, u"second");  // z 1
    Control low(form, u"low");        // z 3, after high
    Control first(form, u"first");    // z 0
    // Reads the form's list again at each call, so every check sees the order after the latest
    // change.
    auto names = [&] {
        std::vector<std::u16string> out;
        for (const Control* c : form.controls()) {
            out.push_back(c->control_name());
        }
        return out;
    };
    using Names = std::vector<std::u16string>;
    EXPECT_EQ(names(), (Names{u"first", u"second", u"high", u"low"}));
    // A new z-order re-sorts the list stably: the control keeps its place
    // among those of its new z-order.
    second.set_zorder(3);
    EXPECT_EQ(names(), (Names{u"first", u"second", u"high", u"low"}));
    // The other three now share z-order 3, so 5 puts first behind them all while their own order
    // stays.
    first.set_zorder(5);
    EXPECT_EQ(names(), (Names{u"second", u"high", u"low", u"first"}));
    // Negative values are ordinary z-orders: -1 goes in front of the three controls at 3.
    low.set_zorder(-1);
    EXPECT_EQ(names(), (Names{u"low", u"second", u"high", u"first"}));
}

// The ring sorts by tab order, then z-order: second (1, 1), third (1, 2), first (2, 0). Although
// first was created first and has the lowest z-order, its tab order puts it last.
TEST(FormBase, FocusFollowsTabOrderBeforeZOrderAndReportsTheWrap) {
    MainForm f;
    Control first(f.form, u"first");    // tab 2, z 0
    Control second(f.form, u"second");  // tab 1, z 1
    Control third(f.form, u"third");    // tab 1, z 2
    struct Step {
        bool forward;
        const char16_t* focus;
        FocusMove move;
    };
    const Step steps[] = {
        {true, u"second", FocusMove::Moved},  // from none: the first of the ring
        {true, u"third", FocusMove::Moved},   // equal tab orders follow z-order
        {true, u"first", FocusMove::Moved},    {true, u"second", FocusMove::Wrapped},
        {false, u"first", FocusMove::Wrapped}, {false, u"third", FocusMove::Moved},
    };
    // The steps build on each other. Going forward from first passes the end and wraps to second;
    // going back from second passes the start and wraps to first.
    for (const Step& s : steps) {
        // Only the first letter of the expected name goes into the failure message, enough to tell
        // s, t and f apart.
        EXPECT_EQ(f.form.move_focus(s.forward), s.move) << std::string(s.focus, s.focus + 1);
        EXPECT_EQ(focused_name(f.form), s.focus);
    }
    // Hidden, disabled and unfocusable controls are passed over.
    second.set_visible(false);
    third.set_enabled(false);
    // The steps left the focus on third. Disabling it makes the form pass the focus on by itself,
    // and with second hidden only first remains.
    EXPECT_EQ(focused_name(f.form), u"first");
    EXPECT_EQ(f.form.move_focus(true), FocusMove::Wrapped) << "one left: it stays, wrapped";
    EXPECT_EQ(focused_name(f.form), u"first");
    // The focused control drops out of the ring and no other candidate is left, so the form ends
    // with a null focus and both directions report None.
    first.set_focusable(false);
    EXPECT_EQ(f.form.focused(), nullptr);
    EXPECT_EQ(f.form.move_focus(true), FocusMove::None);
    EXPECT_EQ(f.form.move_focus(false), FocusMove::None);
}

TEST(FormBase, BackwardFromNoFocusTakesTheLast) {
    MainForm f;
    Control first(f.form, u"first");
    Control second(f.form, u"second");
    // The ring is second, first, so going back starts at its end. Entering the ring from outside
    // counts as Moved, not Wrapped.
    EXPECT_EQ(f.form.move_focus(false), FocusMove::Moved);
    EXPECT_EQ(focused_name(f.form), u"first");
}

TEST(FormBase, FocusEventsOnlyWhileActive) {
    MainForm f;
    ProbeControl first(f.form, u"first", f.journal);
    ProbeControl second(f.form, u"second", f.journal);
    // An inactive form remembers which control is focused but sends no event, and has_focus()
    // stays false until the form is active.
    first.request_focus();
    EXPECT_EQ(f.form.focused(), &first);
    EXPECT_FALSE(first.has_focus());
    EXPECT_TRUE(f.journal.empty());
    f.form.set_active(true);
    EXPECT_TRUE(first.has_focus());
    // While the form is active the old control hears of its loss before the new one hears of its
    // gain, as the journal below shows.
    second.request_focus();
    f.form.set_active(true);  // unchanged: nothing
    // Deactivating takes the focus event back but keeps the choice: second gets focus_lost here.
    f.form.set_active(false);
    EXPECT_EQ(f.journal, (Journal{"first:focus_gained", "first:focus_lost", "second:focus_gained",
                                  "second:focus_lost"}));
    // Becoming active with nothing focused moves the focus forward first.
    f.form.set_focus(nullptr);
    f.journal.clear();
    // Of the two controls second is first in tab order, so it is the one chosen.
    f.form.set_active(true);
    EXPECT_EQ(f.journal, (Journal{"second:focus_gained"}));
}

TEST(FormBase, TabAndArrowKeysMoveTheFocus) {
    MainForm f;
    Control first(f.form, u"first");    // tab 2
    Control second(f.form, u"second");  // tab 1
    // Nothing is focused yet, so activation itself moves the focus to second, the start of the
    // ring.
    f.form.set_active(true);
    HWND w = f.host.window();
    ASSERT_EQ(focused_name(f.form), u"second");
    struct Case {
        const char* what;
        BYTE key;
        std::initializer_list<BYTE> held;
        const char16_t* focus;
    };
    // Each case starts from the focus the previous one left, so their order matters. A key that is
    // not the container's shows as an unchanged name: after Shift+Tab the focus is on first, and
    // Alt+Tab must leave it there.
    const Case cases[] = {
        {"Tab", VK_TAB, {}, u"first"},
        {"Tab wraps", VK_TAB, {}, u"second"},
        {"Shift+Tab", VK_TAB, {VK_SHIFT}, u"first"},
        {"Alt+Tab is not the container's", VK_TAB, {VK_MENU}, u"first"},
        {"Ctrl+Tab is not the container's", VK_TAB, {VK_CONTROL}, u"first"},
        {"Up", VK_UP, {}, u"second"},
        {"Down", VK_DOWN, {}, u"first"},
        {"Left is not a focus key", VK_LEFT, {}, u"first"},
    };
    for (const Case& c : cases) {
        press_key(w, c.key, c.held);
        EXPECT_EQ(focused_name(f.form), c.focus) << c.what;
    }
}

TEST(FormBase, AKeyIsHandledWhenTheFocusMovedWithoutWrapping) {
    MainForm f;
    Control first(f.form, u"first");
    Control second(f.form, u"second");
    f.form.set_active(true);  // second
    EXPECT_TRUE(f.form.on_key_down(key::kTab));
    // The focus does move back to second here; false tells the caller that the end of the ring was
    // passed, so a container around this one could take over.
    EXPECT_FALSE(f.form.on_key_down(key::kTab)) << "wrapped";
    EXPECT_FALSE(f.form.on_key_down(key::kEscape));
    // The Alt key has to reach this thread's input before the container can find it held, hence
    // the focus and the dispatch.
    SetFocus(f.host.window());
    keybd_event(VK_MENU, 0, 0, 0);
    MessagePump::dispatch_pending();
    EXPECT_FALSE(f.form.on_key_down(key::kTab)) << "with Alt";
    // Released again so that later key presses are not taken for Alt combinations.
    keybd_event(VK_MENU, 0, KEYEVENTF_KEYUP, 0);
    MessagePump::dispatch_pending();
}

TEST(FormBase, KeysAndTextGoToTheFocusedControlFirst) {
    MainForm f;
    ProbeControl first(f.form, u"first", f.journal);
    ProbeControl second(f.form, u"second", f.journal);
    f.form.set_active(true);  // second
    // A probe that reports its keys as handled keeps the container from using them for focus
    // moves.
    second.handles_keys = true;
    f.journal.clear();
    press_key(f.host.window(), VK_TAB);
    EXPECT_EQ(focused_name(f.form), u"second") << "the control kept the Tab";
    // Sent, not posted, so the text is in the journal when the call returns.
    SendMessageW(f.host.window(), WM_CHAR, 'x', 0);
    // The journal holds the framework's own key number, 18 for Tab, not the value of VK_TAB, which
    // is 9.
    EXPECT_EQ(f.journal, (Journal{"second:key_down:18", "second:key_up:18", "second:text:x"}));
    f.form.set_focus(nullptr);
    // Without a focused control there is no receiver, so text and key releases come back
    // unhandled.
    EXPECT_FALSE(f.form.on_text(u"y"));
    EXPECT_FALSE(f.form.on_key_up(key::kTab));
}

TEST(FormBase, TheHigherZOrderGetsThePressAndPaintsLast) {
    MainForm f;
    // low (120, 100) 60 x 40 and high (150, 110) 60 x 40, equal z: high is later.
    ProbeControl low(f.form, u"low", f.journal);
    ProbeControl high(f.form, u"high", f.journal);
    // Lets the messages caused by creation run first, so that clearing the journal leaves only
    // what the tap causes.
    MessagePump::dispatch_pending();
    f.journal.clear();
    // The point lies in both controls: low covers x 120 to 180 and y 100 to 140, high x 150 to 210
    // and y 110 to 150. Pointer search goes from the top of the list, painting from the bottom.
    tap(160, 120);
    EXPECT_EQ(f.journal,
              (Journal{"high:entered", "high:left_down(160,120)", "high:left_up(160,120)"}));
    EXPECT_EQ(f.form.focused(), &high);
    EXPECT_EQ(f.form.captured(), nullptr) << "released with the last button";
    f.journal.clear();
    // Paints are recorded from here on only, so they can't mix with the pointer entries checked
    // above.
    low.journal_paints = high.journal_paints = true;
    f.host.invalidate(POINT{0, 0}, SIZE{240, 200});
    // UpdateWindow paints at once instead of waiting for the queue, so the journal is complete on
    // the next line.
    UpdateWindow(f.host.window());
    EXPECT_EQ(f.journal, (Journal{"low:paint", "high:paint"}));
}

TEST(FormBase, PaintingTakesControlsThatStrictlyOverlapTheClip) {
    MainForm f;
    ProbeControl low(f.form, u"low", f.journal);  // (120, 100) to (180, 140)
    low.journal_paints = true;
    struct Case {
        RECT clip;  // left, top, width, height
        bool painted;
    };
    // Edges are half-open. A clip of width 120 covers columns 0 to 119 and low starts at 120, so
    // they only touch; width 121 adds column 120 and the control is painted. On the other side,
    // column 179 is low's last.
    const Case cases[] = {
        {{0, 0, 120, 200}, false},   // ends at the control's left edge
        {{0, 0, 121, 200}, true},    // one column inside
        {{180, 0, 60, 200}, false},  // starts at its right edge
        {{179, 0, 60, 200}, true},   //
        {{0, 0, 240, 100}, false},   // ends at its top edge
        {{0, 140, 240, 60}, false},  // starts at its bottom edge
        {{130, 110, 5, 5}, true},    // inside
        {{0, 0, 240, 200}, true},
    };
    // Painting goes straight through form.paint() with a canvas on this device context, so the
    // clip is exactly the one in the table and not a region merged by the window system.
    HDC screen = GetDC(f.host.window());
    for (const Case& c : cases) {
        f.journal.clear();
        ClipCanvas canvas(screen, POINT{0, 0}, SIZE{240, 200});
        f.form.paint(canvas, POINT{c.clip.left, c.clip.top}, SIZE{c.clip.right, c.clip.bottom});
        EXPECT_EQ(!f.journal.empty(), c.painted) << c.clip.left << "," << c.clip.top;
    }
    // Hidden controls are not painted.
    low.set_visible(false);
    f.journal.clear();
    ClipCanvas canvas(screen, POINT{0, 0}, SIZE{240, 200});
    // The clip covers the whole form, so only the hidden state can keep low from being painted.
    f.form.paint(canvas, POINT{0, 0}, SIZE{240, 200});
    EXPECT_TRUE(f.journal.empty());
    ReleaseDC(f.host.window(), screen);
}

TEST(FormBase, APressOnADisabledControlCapturesNothing) {
    MainForm f;
    ProbeControl low(f.form, u"low", f.journal);
    Stylus::move(130, 110);  // the pen does not hover, but the window moves
    // Hover has to be established first, so that the press has something to take away.
    SendMessageW(f.host.window(), WM_MOUSEMOVE, 0, MAKELPARAM(130, 110));
    EXPECT_EQ(f.form.hovered(), &low);
    low.set_enabled(false);
    f.journal.clear();
    Stylus::down(130, 110);
    MessagePump::dispatch_pending();
    // The press looks for the control again; a disabled one is not accepted, so the old hover ends
    // with low:left, and capture and focus stay empty.
    EXPECT_EQ(f.form.hovered(), nullptr);
    EXPECT_EQ(f.form.captured(), nullptr);
    EXPECT_EQ(f.form.focused(), nullptr);
    // With nothing captured the release has no receiver, so it adds nothing to the journal.
    Stylus::up(130, 110);
    MessagePump::dispatch_pending();
    EXPECT_EQ(f.journal, (Journal{"low:left"}));
}

TEST(FormBase, TheCapturedControlGetsMovesAndTheReleaseWherever) {
    MainForm f;
    ProbeControl low(f.form, u"low", f.journal);
    ProbeControl first(f.form, u"first", f.journal);  // (10, 10) 100 x 20
    // The press captures low. Until the release, points are not used to choose a control, which is
    // why first stays silent although the pen is over it.
    Stylus::down(130, 110);
    MessagePump::dispatch_pending();
    Stylus::move(20, 15);  // over first
    MessagePump::dispatch_pending();
    Stylus::up(20, 15);
    MessagePump::dispatch_pending();
    Stylus::reset();
    EXPECT_EQ(f.journal, (Journal{"low:entered", "low:left_down(130,110)", "low:moved(20,15)",
                                  "low:left_up(20,15)"}));
    // The last point follows the pen even while a control holds the capture.
    EXPECT_EQ(f.form.last_point().x, 20);
    // Free again: the next move hovers what is under the pen.
    f.journal.clear();
    SendMessageW(f.host.window(), WM_MOUSEMOVE, 0, MAKELPARAM(21, 15));
    // The hover stays with low through the release and changes only with the next move: the old
    // control is left, the new one entered, and then the move is delivered.
    EXPECT_EQ(f.journal, (Journal{"low:left", "first:entered", "first:moved(21,15)"}));
    // No control covers (230, 140), so the hover is cleared instead of staying with first.
    SendMessageW(f.host.window(), WM_MOUSEMOVE, 0, MAKELPARAM(230, 140));
    EXPECT_EQ(f.form.hovered(), nullptr);
}

TEST(FormBase, TheHoveredControlsCursorIsShown) {
    MainForm f;
    Control high(f.form, u"high");  // "HAND"
    Control first(f.form, u"first");
    SendMessageW(f.host.window(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 140));
    // System cursors are shared, so loading the same one again gives the same handle and the
    // handles can be compared.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    SendMessageW(f.host.window(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 15));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST(FormBase, ButtonsAreTrackedAndTheCaptureEndsWithTheLastOne) {
    MainForm f;
    ProbeControl low(f.form, u"low", f.journal);
    // Called directly on the form, without the stylus, because two buttons held together are
    // needed here.
    f.form.on_left_down(POINT{130, 110}, false);
    f.form.on_right_down(POINT{131, 111}, false);
    EXPECT_TRUE(f.form.pressed(PointerButton::Left));
    EXPECT_TRUE(f.form.pressed(PointerButton::Right));
    // Releasing left leaves right pressed, so low keeps the capture; the right release below
    // empties the set and ends it.
    f.form.on_left_up(POINT{132, 112});
    EXPECT_EQ(f.form.captured(), &low) << "the right button is still down";
    f.form.on_right_up(POINT{133, 113});
    EXPECT_EQ(f.form.captured(), nullptr);
    // A new capture starts after the old one ended. There is no second low:entered in the journal,
    // because the pointer never left the control.
    f.form.on_middle_down(POINT{130, 110}, true);
    f.form.on_middle_up(POINT{130, 110});
    EXPECT_EQ(f.journal,
              (Journal{"low:entered", "low:left_down(130,110)", "low:right_down(131,111)",
                       "low:left_up(132,112)", "low:right_up(133,113)", "low:middle_down(130,110)",
                       "low:middle_up(130,110)"}));
    // An up without a capture goes nowhere.
    f.journal.clear();
    f.form.on_left_up(POINT{130, 110});
    EXPECT_TRUE(f.journal.empty());
}

TEST(FormBase, DisablingTheContainerReleasesTheCaptureWithEveryButtonUp) {
    MainForm f;
    ProbeControl low(f.form, u"low", f.journal);
    f.form.on_left_down(POINT{130, 110}, false);
    f.journal.clear();
    // The control gets an up for all three buttons although only left was down, so it can drop
    // whatever pressed state it keeps. They carry the last known point, (130, 110), since no real
    // release supplies one.
    f.form.set_enabled(false);
    EXPECT_EQ(f.journal, (Journal{"low:disabled", "low:left", "low:left_up(130,110)",
                                  "low:middle_up(130,110)", "low:right_up(130,110)"}));
    EXPECT_EQ(f.form.captured(), nullptr);
    EXPECT_EQ(f.form.hovered(), nullptr);
    EXPECT_FALSE(f.form.pressed(PointerButton::Left));
}

TEST(FormBase, PointerEventsGoToTheCapturedControlOrTheOneUnderThePoint) {
    MainForm f;
    ProbeControl low(f.form, u"low", f.journal);
    ProbeControl first(f.form, u"first", f.journal);
    // Pointer events do not touch the hover: first gets its event without being entered.
    f.form.on_pointer_event(POINT{20, 15}, 7);
    f.form.on_pointer_event(POINT{230, 140}, 8);  // nobody there
    f.form.on_left_down(POINT{130, 110}, false);
    // The point is over first, but the capture from the press above decides, so low receives it.
    f.form.on_pointer_event(POINT{20, 15}, 9);
    EXPECT_EQ(f.journal, (Journal{"first:pointer_event(20,15)7", "low:entered",
                                  "low:left_down(130,110)", "low:pointer_event(20,15)9"}));
}

TEST(FormBase, RemovingTheCapturedAndHoveredControlClearsThem) {
    MainForm f;
    // Held by pointer so that the control can be destroyed while the form still refers to it.
    auto low = std::make_unique<ProbeControl>(f.form, u"low", f.journal);
    f.form.on_left_down(POINT{130, 110}, false);
    ASSERT_EQ(f.form.captured(), low.get());
    // The control's destruction must clear the captured, hovered and focused pointers and the
    // pressed buttons; otherwise the up below would be sent to a destroyed object.
    low.reset();
    EXPECT_EQ(f.form.captured(), nullptr);
    EXPECT_EQ(f.form.hovered(), nullptr);
    EXPECT_EQ(f.form.focused(), nullptr);
    EXPECT_FALSE(f.form.pressed(PointerButton::Left));
    f.form.on_left_up(POINT{130, 110});  // nothing left to send it to
}

TEST(FormBase, TimersReachTheControlWhoseTimerItIs) {
    MainForm f;
    ProbeControl first(f.form, u"first", f.journal);
    ProbeControl second(f.form, u"second", f.journal);
    // Intervals are in seconds. Advancing 150 ms passes the first timer at 100 ms once and stops
    // short of the second at 200 ms.
    first.start_timer(0.1);
    second.start_timer(0.2);
    f.journal.clear();
    MessagePump::advance_and_dispatch(150);
    EXPECT_EQ(f.journal, (Journal{"first:timer:" + std::to_string(first.timer_id())}));
    f.journal.clear();
    // Ids that match no control's timer are dropped without reaching anyone.
    f.form.on_timer(12345);  // nobody's
    f.form.on_timer(0);
    EXPECT_TRUE(f.journal.empty());
}

TEST(FormBase, EveryAnchorModeAfterAResize) {
    MainForm f;
    Control first(f.form, u"first");      // BOTH_SIDE x
    Control second(f.form, u"second");    // MAX_SIDE x
    Control third(f.form, u"third");      // RATIO both
    Control centred(f.form, u"centred");  // CENTER both
    Control lower(f.form, u"lower");      // "ratio": MIN_SIDE
    // Doubles both sides of the 240 x 200 design, so a wrong factor or margin shows clearly.
    MoveWindow(f.host.window(), 0, 0, 480, 400, TRUE);
    EXPECT_EQ(f.form.size().cx, 480);
    EXPECT_EQ(f.form.size().cy, 400);
    struct Case {
        const Control* control;
        RECT rect;  // x, y, width, height
    };
    // The first keeps both margins: 10 on the left and 130 on the right, so its width grows from
    // 100 to 480 - 10 - 130 = 340. The second keeps its right margin of 10 and its width: 480 - 10
    // - 30 = 440. The third doubles position and size. The last control's mode name is written in
    // lower case, is not recognised, and so nothing moves.
    const Case cases[] = {
        {&first, {10, 10, 340, 20}},
        {&second, {440, 10, 30, 20}},
        {&third, {20, 80, 200, 40}},
        // Centre x 60 -> 120; centre y 80 -> 160.
        {&centred, {70, 150, 100, 20}},
        {&lower, {10, 100, 100, 20}},
        // The panel: BOTH_SIDE x, MAX_SIDE y.
        {f.form.auto_controls()[0].get(), {0, 350, 480, 50}},
    };
    for (const Case& c : cases) {
        std::string name(c.control->control_name().begin(), c.control->control_name().end());
        EXPECT_EQ(c.control->position().x, c.rect.left) << name;
        EXPECT_EQ(c.control->position().y, c.rect.top) << name;
        EXPECT_EQ(c.control->size().cx, c.rect.right) << name;
        EXPECT_EQ(c.control->size().cy, c.rect.bottom) << name;
    }
    // And back: the design size gives the skin's rectangles again.
    MoveWindow(f.host.window(), 0, 0, 240, 200, TRUE);
    // Rectangles are worked out from the design values each time, not from the current ones, so
    // resizing back and forth leaves no rounding drift.
    EXPECT_EQ(third.position().x, 10);
    EXPECT_EQ(third.size().cx, 100);
    EXPECT_EQ(centred.position().y, 70);
}

TEST(FormBase, ADesignSizeOfZeroKeepsScaledControlsWhereTheSkinPutsThem) {
    MainForm f(u"Flat");
    Control scaled(f.form, u"scaled");  // RATIO x, CENTER y
    // A ratio to a design size of zero has no value, so no scaling is tried. The result is the
    // skin's place moved by the form's own corner: 5 + 10 = 15 and 6 + 10 = 16.
    f.form.set_rect(POINT{5, 6}, SIZE{480, 400});
    EXPECT_EQ(scaled.position().x, 15);
    EXPECT_EQ(scaled.position().y, 16);
    EXPECT_EQ(scaled.size().cx, 100);
    EXPECT_EQ(scaled.size().cy, 20);
}

TEST(FormBase, ReloadMakesTheAutoControlsAnewAndReadsEveryControlAgain) {
    MainForm f;
    Control first(f.form, u"first");
    // Hiding the panel marks the old object: finding it visible after the reload shows that it was
    // replaced, not reused.
    f.form.auto_controls()[0]->set_visible(false);
    f.form.set_rect(POINT{0, 0}, SIZE{480, 200});
    // Spoils the rectangle on purpose, so that the width below can only come from reading the skin
    // again.
    first.set_rect(POINT{0, 0}, SIZE{1, 1});
    f.form.reload();
    ASSERT_EQ(f.form.auto_controls().size(), 1u);
    EXPECT_TRUE(f.form.auto_controls()[0]->is_visible()) << "a new panel";
    // Re-anchored in the current size.
    EXPECT_EQ(first.size().cx, 340);
    EXPECT_EQ(f.form.auto_controls()[0]->size().cx, 480);
    // The control first and the new panel: the old panel has left the list, or there would be
    // three.
    EXPECT_EQ(f.form.controls().size(), 2u);
}
