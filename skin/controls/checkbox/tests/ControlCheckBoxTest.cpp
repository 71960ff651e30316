// Check boxes and radio buttons on their test form as a program shows
// them: captions and looks of both states, the toggle of every click with
// its change told first, the radio groups of one container and of two,
// the device-specific part of both kinds of device, and the description.
#include "skin/controls/checkbox/ControlCheckBox.h"

#include <gtest/gtest.h>

#include "MenuViews.h"
#include "platform/device/Stylus.h"
#include "skin/controls/checkbox/CheckBoxImplChoice.h"
#include "skin/controls/checkbox/ControlButtonImplSoftKeyCheck.h"
#include "skin/controls/checkbox/ControlGroup.h"
#include "skin/controls/menu/ControlMenuMain.h"
#include "skin/controls/menu/MenuItem.h"
#include "skin/controls/panel/ControlPanel.h"
#include "skin/forms/FormDescription.h"
#include "skin/forms/tests/fixtures/ControlForm.h"
#include "skin/forms/tests/fixtures/FormKey.h"
#include "skin/forms/tests/fixtures/StylusTap.h"

using namespace tess;
using namespace tess::skin;
using namespace tess::skin::test;
using tess::device::MessagePump;
using tess::device::Stylus;
using Lines = std::vector<std::string>;

namespace {

// Activates and shows the form before a test adds its controls; the pixel tests call show() again
// before they read the screen.
struct CheckForm : ControlForm {
    explicit CheckForm(const device::SettingsOverrides& o = {})
        : ControlForm(TESS_CHECKBOX_FORM_SKIN, u"Checks", o) {
        form->set_active(true);
        show();
    }
};

device::SettingsOverrides smartphone() {
    device::SettingsOverrides o;
    o.device_class = device::DeviceClass::Smartphone;
    return o;
}

}  // namespace

// The first box has no second caption, so both states share one. The second has two: a caption set
// for the hidden state must not reach the screen until the state changes, and set_text() replaces
// both at once.
TEST(ControlCheckBox, TheCaptionFollowsTheState) {
    CheckForm f;
    ControlCheckBox box(*f.form, u"box");
    EXPECT_EQ(box.text(), u"Box");
    EXPECT_EQ(box.text_checked(), u"Box") << "no CheckedText: the Text in both states";
    box.set_checked(true);
    EXPECT_EQ(box.text(), u"Box");

    ControlCheckBox captions(*f.form, u"captions");
    EXPECT_EQ(captions.text(), u"Off");
    captions.set_checked(true);
    EXPECT_EQ(captions.text(), u"On");
    captions.set_caption(u"Unticked", false);
    EXPECT_EQ(captions.text(), u"On") << "the other state's caption is only stored";
    captions.set_checked(false);
    EXPECT_EQ(captions.text(), u"Unticked");
    captions.set_text(u"Both");
    captions.set_checked(true);
    EXPECT_EQ(captions.text(), u"Both");
    EXPECT_EQ(captions.text_unchecked(), u"Both");
}

// "box" has pictures for both states and turns from red to blue. "bare" has none for the checked
// state, so it lets the form show through while checked and turns red once it is unchecked.
TEST(ControlCheckBox, TheCheckedLooksHaveNoFallbackToTheUncheckedOnes) {
    CheckForm f;
    ControlCheckBox box(*f.form, u"box");    // (10, 10) 60 x 20
    ControlCheckBox bare(*f.form, u"bare");  // (150, 10), "Checked" 1
    f.show();
    // Taken away from both boxes, to compare with the checked box that draws no background.
    uint32_t background = f.pixel(100, 190);
    EXPECT_EQ(f.pixel(20, 20), kSkinRed);
    EXPECT_TRUE(bare.is_checked()) << "from the skin";
    EXPECT_EQ(f.pixel(160, 20), background) << "checked without checked pictures: no background";
    box.set_checked(true);
    bare.set_checked(false);
    f.show();
    EXPECT_EQ(f.pixel(20, 20), kSkinBlue);
    EXPECT_EQ(f.pixel(160, 20), kSkinRed);
}

// Each box is first moved away from the state it was built with. The reload leaves "box" checked
// because the current flag is the default for a missing "Checked", while the value 1 in the skin
// checks "bare" again.
TEST(ControlCheckBox, AReloadTakesTheSkinsStateOrKeepsItsOwn) {
    CheckForm f;
    ControlCheckBox box(*f.form, u"box");    // no "Checked"
    ControlCheckBox bare(*f.form, u"bare");  // "Checked" 1
    box.set_checked(true);
    bare.set_checked(false);
    box.reload_properties();
    bare.reload_properties();
    EXPECT_TRUE(box.is_checked());
    EXPECT_TRUE(bare.is_checked());
}

TEST(ControlCheckBox, EveryClickTogglesAndTellsTheChangeBeforeTheClick) {
    CheckForm f;
    ControlCheckBox box(*f.form, u"box");
    tap(20, 15);
    EXPECT_TRUE(box.is_checked());
    // Hook 19 is the change and hook 0 the click. A stylus click carries the tapped point, here
    // 20,15.
    EXPECT_EQ(f.log.take(), (Lines{"19 box", "0 box 0,20,15"}));
    box.request_focus();
    press_key(f.form->window(), VK_RETURN, true);
    press_key(f.form->window(), VK_RETURN, false);
    EXPECT_FALSE(box.is_checked()) << "the action key clicks too";
    // A click by key has no tapped point and reports the centre: a 60 x 20 box at (10, 10) gives
    // 10 + 30 and 10 + 10.
    EXPECT_EQ(f.log.take(), (Lines{"19 box", "0 box 0,40,20"}));
    // Asking for the state it has changes and tells nothing.
    box.set_checked(false);
    EXPECT_TRUE(f.log.take().empty());
}

TEST(ControlGroup, CheckingAMemberUnchecksTheOthersOfItsGroup) {
    CheckForm f;
    ControlGroup rb1(*f.form, u"rb1");  // (10, 50)
    ControlGroup rb2(*f.form, u"rb2");  // (80, 50)
    ControlGroup rb3(*f.form, u"rb3");  // (150, 50)
    EXPECT_EQ(rb3.group(), u"tabs");
    // Two checked at once, as a skin may make them.
    rb1.ControlCheckBox::set_checked(true);
    // The qualified call passes over ControlGroup's override, which would uncheck rb1 here.
    rb2.ControlCheckBox::set_checked(true);
    f.log.take();
    tap(160, 55);
    EXPECT_FALSE(rb1.is_checked());
    EXPECT_FALSE(rb2.is_checked());
    EXPECT_TRUE(rb3.is_checked());
    // The members uncheck in the order they were created, then rb3 tells its change. Two clicks
    // follow: the one set_checked() makes at the control's position 150,50, and the one of the tap
    // itself at 160,55.
    EXPECT_EQ(f.log.take(),
              (Lines{"19 rb1", "19 rb2", "19 rb3", "0 rb3 0,150,50", "0 rb3 0,160,55"}));
}

TEST(ControlGroup, ACheckedMemberCannotBeUncheckedByAsking) {
    CheckForm f;
    ControlGroup rb1(*f.form, u"rb1");
    rb1.set_checked(true);
    // No stylus is involved: set_checked() makes this click itself, at the position of rb1.
    EXPECT_EQ(f.log.take(), (Lines{"19 rb1", "0 rb1 0,10,50"}));
    rb1.set_checked(false);
    EXPECT_TRUE(rb1.is_checked());
    EXPECT_TRUE(f.log.take().empty());
    // click() asks for the opposite state, which ControlGroup refuses, and then still runs the
    // button's click, so one line is logged and the state stays.
    tap(20, 55);
    EXPECT_TRUE(rb1.is_checked());
    EXPECT_EQ(f.log.take(), (Lines{"0 rb1 0,20,55"})) << "a tap on it is its click alone";
}

// A member looks for others only in its own container, and there only under its own group name.
// "nested" shares the name with rb1 but lives in the panel's form; "other" shares the form but not
// the name. So all three can be checked together.
TEST(ControlGroup, OtherGroupsAndOtherContainersDoNotInterfere) {
    CheckForm f;
    ControlPanel inner(*f.form, u"inner");
    ControlGroup rb1(*f.form, u"rb1");
    ControlGroup other(*f.form, u"other");
    ControlGroup nested(inner.nested(), u"rb1");
    EXPECT_EQ(nested.group(), rb1.group());
    rb1.set_checked(true);
    other.set_checked(true);
    nested.set_checked(true);
    EXPECT_TRUE(rb1.is_checked());
    EXPECT_TRUE(other.is_checked());
    EXPECT_TRUE(nested.is_checked());
    // Each container lists its own radio buttons, in the order they were created.
    EXPECT_EQ(f.form->radio_buttons(), (std::vector<Control*>{&rb1, &other}));
    EXPECT_EQ(inner.nested().radio_buttons(), (std::vector<Control*>{&nested}));
}

// rb2 is destroyed while it is checked. Its destructor has to take it off the container's list,
// since checking rb1 afterwards walks that list and would otherwise touch a dead object.
TEST(ControlGroup, AMemberLeavesItsGroupWhenDestroyed) {
    CheckForm f;
    ControlGroup rb1(*f.form, u"rb1");
    {
        ControlGroup rb2(*f.form, u"rb2");
        rb2.set_checked(true);
    }
    EXPECT_EQ(f.form->radio_buttons(), (std::vector<Control*>{&rb1}));
    rb1.set_checked(true);
    EXPECT_TRUE(rb1.is_checked());
}

TEST(ControlCheckBox, TheDeviceSpecificPartOfEachDevice) {
    using A = ButtonAction;
    using K = ButtonImplKind;
    struct Case {
        A action;
        bool smartphone;
        bool from_kind;
        bool wants_focus;
        K kind;
        // This and the next field are compared for Plain rows only; a soft-key row is checked by
        // its slot instead.
        bool drawn;
        bool focusable;
    };
    // The first three rows are a Pocket PC, where neither the kind nor the focus wish matters. On
    // a Smartphone the next two become soft-key entries, a kind and a box without the focus wish
    // are drawn but not focusable, and ButtonNoMenu gets the same answer as a Pocket PC.
    const Case cases[] = {
        {A::Nothing, false, false, true, K::Plain, true, true},
        {A::Nothing, false, true, false, K::Plain, true, true},
        {A::ButtonOk, false, false, true, K::Plain, true, true},
        {A::Nothing, true, false, true, K::SoftKey, false, false},
        {A::ButtonCancel, true, false, true, K::SoftKey, false, false},
        {A::Nothing, true, true, true, K::Plain, true, false},
        {A::Nothing, true, false, false, K::Plain, true, false},
        {A::ButtonNoMenu, true, false, true, K::Plain, true, true},
    };
    for (const Case& c : cases) {
        ButtonImplChoice choice =
            choose_check_box_impl(c.action, c.smartphone, c.from_kind, c.wants_focus);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.action) << " smartphone "
                                        << c.smartphone << " kind " << c.from_kind);
        EXPECT_EQ(choice.kind, c.kind);
        if (c.kind == K::Plain) {
            EXPECT_EQ(choice.drawn, c.drawn);
            EXPECT_EQ(choice.focusable, c.focusable);
        } else {
            EXPECT_EQ(std::u16string(choice.slot), u"") << "an entry of the right soft key";
        }
    }
}

TEST(ControlCheckBox, ASmartphoneCheckBoxIsAMenuEntryWithTheCheckMark) {
    CheckForm f(smartphone());
    ControlCheckBox box(*f.form, u"box");
    ControlCheckBox nomenu(*f.form, u"nomenu");
    ASSERT_NE(dynamic_cast<const ControlButtonImplSoftKeyCheck*>(box.impl()), nullptr);
    EXPECT_TRUE(nomenu.is_focusable()) << "BUTTON_NO_MENU stays on the form";
    // Only "box" provides an entry, because the action of "nomenu" gives it a plain part.
    ASSERT_EQ(f.form->menu_providers().size(), 1u);
    MenuItem item;
    f.form->menu_providers()[0]->make_item(item, false);
    EXPECT_EQ(item.name, u"box");
    EXPECT_FALSE(item.checked);
    box.set_checked(true);
    // The item is filled a second time, since make_item() copies the state and does not follow
    // later changes.
    f.form->menu_providers()[0]->make_item(item, false);
    EXPECT_TRUE(item.checked);
    // Without the focus wish the choice falls to Plain, so set_focusable() replaces the soft-key
    // part and the form loses its only provider.
    box.set_focusable(false);
    EXPECT_TRUE(f.form->menu_providers().empty()) << "drawn on the form instead";
}

TEST(ControlCheckBox, ASmartphoneCheckBoxIsTickedInTheRightSoftKeysPopup) {
    CheckForm f(smartphone());
    // The system library the standard soft-key bar comes from.
    tess::test::put_bytes(u"/Windows/tapres.dll", "resources");
    ControlMenuMain menu(*f.form, u"MenuMain");
    ControlCheckBox box(*f.form, u"box");
    ControlCheckBox captions(*f.form, u"captions");
    box.set_checked(true);
    MessagePump::run_until_idle();
    // Opens the right key's popup, writes down its entries and chooses `pick`.
    auto choose = [&](const std::u16string& pick) {
        // Empty until the popup has been read, which also makes it the handler's mark for having
        // run.
        std::vector<device::MenuEntryView> shown;
        // Installed before the command is sent, because SendMessageW() returns only after the
        // window has handled it and the popup may have to be served during that call.
        device::MenuViews::set_idle_handler([&] {
            if (!shown.empty()) {
                return false;
            }
            shown = device::MenuViews::open_popup();
            for (const auto& v : shown) {
                if (v.text == pick) {
                    // The middle of the entry's rectangle, so the tap lands inside it whatever the
                    // popup's layout.
                    Stylus::down((v.rect.left + v.rect.right) / 2,
                                 (v.rect.top + v.rect.bottom) / 2);
                    Stylus::up((v.rect.left + v.rect.right) / 2, (v.rect.top + v.rect.bottom) / 2);
                }
            }
            return true;
        });
        SendMessageW(f.form->window(), WM_COMMAND, IDS_SOFTKEY_RIGHT, 0);
        MessagePump::run_until_idle();
        Stylus::reset();
        // The handler holds references to this call's locals, so it must be gone before the lambda
        // returns.
        device::MenuViews::set_idle_handler(nullptr);
        return shown;
    };
    // "text:checked" per entry, in tab order.
    auto marks = [](const std::vector<device::MenuEntryView>& views) {
        std::vector<std::string> out;
        for (const auto& v : views) {
            out.push_back(platform::to_utf8(v.text) + (v.checked ? ":checked" : ""));
        }
        return out;
    };
    // The entries are written down before the tap, so this list still shows the mark that the
    // choice then removes.
    EXPECT_EQ(marks(choose(u"Box")), (std::vector<std::string>{"Off", "Box:checked"}));
    EXPECT_FALSE(box.is_checked()) << "choosing the entry clicks the box";
    EXPECT_EQ(marks(choose(u"")), (std::vector<std::string>{"Off", "Box"}))
        << "the mark follows the box";
}

TEST(ControlCheckBox, TheDescriptionTellsTheState) {
    CheckForm f;
    ControlCheckBox box(*f.form, u"box");
    // ControlGroup adds nothing to the description: its "checked" field comes from
    // ControlCheckBox::describe().
    ControlGroup rb1(*f.form, u"rb1");
    rb1.set_checked(true);
    EXPECT_EQ(describe_control(box, false)["checked"], false);
    EXPECT_EQ(describe_control(box, false)["text"], "Box") << "and what every button tells";
    EXPECT_EQ(describe_control(rb1, false)["checked"], true);
    EXPECT_EQ(describe_control(rb1, false)["class"], "ControlGroup");
}
