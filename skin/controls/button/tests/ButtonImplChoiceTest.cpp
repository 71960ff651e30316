// The choice of a button's device-specific part, as the rules read: every
// action on a Smartphone, on a Pocket PC with soft keys and on one
// without, and the two things the choice reads besides.
#include "skin/controls/button/ButtonImplChoice.h"

#include <gtest/gtest.h>

#include "skin/controls/button/NamedCodes.h"

using namespace tess::skin;

namespace {

using K = ButtonImplKind;
using A = ButtonAction;

// The first flag marks a Smartphone, the second a device with soft keys.
const ButtonDevice kSmartphone{true, true};
const ButtonDevice kSoftKeyPocket{false, true};
const ButtonDevice kOldPocket{false, false};

// An expected choice of the plain part, which uses neither the solid flag nor a slot.
ButtonImplChoice plain(bool drawn, bool focusable) {
    return {K::Plain, drawn, focusable, false, u""};
}
// An expected soft-key entry. By default it is not shown on the form, so only the Pocket PC's
// cancel button has to ask for both flags.
ButtonImplChoice soft(const char16_t* slot, bool drawn = false, bool focusable = false) {
    return {K::SoftKey, drawn, focusable, false, slot};
}
// Expected choices for the remaining kinds leave drawn and focusable false, even where the part
// does show itself: ControlButtonImplClosePocket, for one, passes true for both in its own
// constructor. The OK parts take both from solid.
ButtonImplChoice of(K kind, bool solid = false) {
    return {kind, false, false, solid, u""};
}

// Labels a failing row with the action's skin name. Copying the char16_t units one by one into a
// narrow string works because the table's names are plain ASCII.
std::string name_of(A action) {
    int code = static_cast<int>(action);
    for (const NamedCode* e = kButtonActions; e->name != nullptr; ++e) {
        if (e->code == code) {
            return std::string(e->name, e->name + std::char_traits<char16_t>::length(e->name));
        }
    }
    return "?";
}

}  // namespace

// One row for each of the 19 actions, with the expected choice on the three devices side by side.
// A new action needs a row here, since nothing in the test notices a missing one.
TEST(ButtonImplChoice, EveryActionOnEveryKindOfDevice) {
    struct Case {
        A action;
        ButtonImplChoice smartphone, soft_key_pocket, old_pocket;
    };
    const ButtonImplChoice hidden = plain(false, false);
    const ButtonImplChoice usual = plain(true, true);
    // OK and YES differ only in the solid flag on a Pocket PC, and on a Smartphone they give the
    // same entry. SIMPLE_OK stays out of the soft keys: even where they exist it gets the Pocket
    // PC's OK part.
    const Case cases[] = {
        {A::Caption, of(K::CaptionSmartphone), of(K::Caption), of(K::Caption)},
        {A::BorderLeft, hidden, hidden, hidden},
        {A::BorderRight, hidden, hidden, hidden},
        {A::BorderBottom, hidden, hidden, hidden},
        {A::BorderTop, hidden, hidden, hidden},
        {A::CornerBottomLeft, hidden, hidden, hidden},
        {A::CornerBottomRight, hidden, hidden, hidden},
        {A::CornerTopLeft, hidden, hidden, hidden},
        {A::CornerTopRight, hidden, hidden, hidden},
        {A::ButtonMinimize, hidden, hidden, hidden},
        {A::ButtonMaximize, hidden, hidden, hidden},
        {A::ButtonClose, of(K::CloseSmartphone), of(K::ClosePocket), of(K::ClosePocket)},
        {A::ButtonSysmenu, of(K::None), of(K::None), of(K::None)},
        {A::ButtonOk, soft(u"#smartphone_ok#"), of(K::OkSoftKey, false), of(K::OkPocket, false)},
        {A::ButtonYes, soft(u"#smartphone_ok#"), of(K::OkSoftKey, true), of(K::OkPocket, true)},
        {A::ButtonCancel, soft(u"#smartphone_menu#"), soft(u"#smartphone_menu#", true, true),
         usual},
        {A::ButtonNoMenu, usual, usual, usual},
        {A::ButtonSimpleOk, hidden, of(K::OkPocket, false), of(K::OkPocket, false)},
        {A::Nothing, soft(u""), usual, usual},
    };
    for (const Case& c : cases) {
        // The comparisons below print only true or false, so the trace has to tell which action
        // failed.
        SCOPED_TRACE(name_of(c.action));
        // The last two arguments stay at "not from a kind" and "wants focus", the one pair that
        // makes a Smartphone button without an action a soft-key entry. The next test varies them.
        EXPECT_TRUE(choose_button_impl(c.action, kSmartphone, false, true) == c.smartphone);
        EXPECT_TRUE(choose_button_impl(c.action, kSoftKeyPocket, false, true) == c.soft_key_pocket);
        EXPECT_TRUE(choose_button_impl(c.action, kOldPocket, false, true) == c.old_pocket);
    }
}

TEST(ButtonImplChoice, ASmartphoneButtonWithoutActionIsAnEntryOnlyWhenItWantsFocusAndHasNoKind) {
    struct Case {
        bool from_kind, wants_focus;
        ButtonImplChoice want;
    };
    // The full truth table of the two flags. Only the first row gives an entry; the others give a
    // button that is drawn but cannot take the focus, even when it asked for it.
    const Case cases[] = {
        {false, true, soft(u"")},
        {false, false, plain(true, false)},
        {true, true, plain(true, false)},
        {true, false, plain(true, false)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(choose_button_impl(A::Nothing, kSmartphone, c.from_kind, c.wants_focus) ==
                    c.want)
            << c.from_kind << c.wants_focus;
        // A Pocket PC reads neither.
        EXPECT_TRUE(choose_button_impl(A::Nothing, kSoftKeyPocket, c.from_kind, c.wants_focus) ==
                    plain(true, true));
    }
}

TEST(NamedCodes, NamesMatchExactly) {
    struct Case {
        const NamedCode* table;
        const char16_t* name;
        std::optional<int> want;
    };
    // The near misses show that case is kept and a trailing space is not trimmed. CENTER and
    // VCENTER each appear with both alignment tables, as each is known to only one of them.
    const Case cases[] = {
        {kButtonActions, u"NOTHING", 0},
        {kButtonActions, u"BUTTON_OK", 14},
        {kButtonActions, u"BUTTON_SIMPLE_OK", 18},
        {kButtonActions, u"button_ok", std::nullopt},
        {kButtonActions, u"BUTTON_OK ", std::nullopt},
        {kButtonActions, u"", std::nullopt},
        {kHorizontalAlignments, u"LEFT", 0},
        {kHorizontalAlignments, u"CENTER", 1},
        {kHorizontalAlignments, u"RIGHT", 2},
        {kHorizontalAlignments, u"VCENTER", std::nullopt},
        {kVerticalAlignments, u"TOP", 0},
        {kVerticalAlignments, u"VCENTER", 1},
        {kVerticalAlignments, u"BOTTOM", 2},
        {kVerticalAlignments, u"CENTER", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_code(c.table, c.name), c.want);
    }
}

// The running count serves as the expected code, so a gap or a swap shows at the first entry out
// of step. An entry missing at the end leaves the codes in order and is caught only by the final
// count, which must be 18 + 1 = 19.
TEST(NamedCodes, EveryActionHasItsName) {
    int count = 0;
    for (const NamedCode* e = kButtonActions; e->name != nullptr; ++e) {
        EXPECT_EQ(e->code, count) << "in code order";
        ++count;
    }
    EXPECT_EQ(count, static_cast<int>(A::ButtonSimpleOk) + 1);
}
