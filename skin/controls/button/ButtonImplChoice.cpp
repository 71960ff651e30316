/*
 * Turns a button's action, the kind of device and the wish for focus into a plain
 * ButtonImplChoice, without creating a part or touching a window. The public function picks the
 * Smartphone or the Pocket PC rules; both sort out the frame parts first and then switch on the
 * action. Small builders fill in the fields a variant uses and leave the others neutral, so two
 * choices can be compared field by field.
 */
#include "skin/controls/button/ButtonImplChoice.h"

#include <string_view>

#include "skin/forms/MenuEntryProvider.h"

namespace tess::skin {

namespace {

using K = ButtonImplKind;
using A = ButtonAction;

ButtonImplChoice plain(bool drawn, bool focusable) {
    return {K::Plain, drawn, focusable, false, u""};
}

ButtonImplChoice soft_key(const char16_t* slot, bool drawn = false, bool focusable = false) {
    return {K::SoftKey, drawn, focusable, false, slot};
}

ButtonImplChoice of(K kind, bool solid = false) {
    return {kind, false, false, solid, u""};
}

bool is_frame_part(A action) {
    // The range test relies on BorderLeft (2) to CornerTopRight (9) being contiguous; an action
    // numbered between them would count as a frame part too.
    return (action >= A::BorderLeft && action <= A::CornerTopRight) ||
           action == A::ButtonMinimize || action == A::ButtonMaximize;
}

ButtonImplChoice smartphone(A action, bool from_kind, bool wants_focus) {
    if (is_frame_part(action) || action == A::ButtonSimpleOk) {
        return plain(false, false);
    }
    switch (action) {
        case A::Caption:
            return of(K::CaptionSmartphone);
        case A::ButtonClose:
            return of(K::CloseSmartphone);
        case A::ButtonOk:
        case A::ButtonYes:
            return soft_key(kSlotOk);
        case A::ButtonCancel:
            return soft_key(kSlotMenu);
        case A::ButtonNoMenu:
            return plain(true, true);
        case A::Nothing:
            // Only a button configured on its own that wants the focus becomes a soft key; one
            // from a shared property set stays drawn on the form and unfocusable, whatever
            // wants_focus says.
            return !from_kind && wants_focus ? soft_key(u"") : plain(true, false);
        default:
            return of(K::None);
    }
}

ButtonImplChoice pocket(A action, bool soft_keys) {
    if (is_frame_part(action)) {
        return plain(false, false);
    }
    switch (action) {
        case A::Caption:
            return of(K::Caption);
        case A::ButtonClose:
            return of(K::ClosePocket);
        case A::ButtonOk:
            return of(soft_keys ? K::OkSoftKey : K::OkPocket, false);
        case A::ButtonYes:
            return of(soft_keys ? K::OkSoftKey : K::OkPocket, true);
        case A::ButtonCancel:
            return soft_keys ? soft_key(kSlotMenu, true, true) : plain(true, true);
        case A::ButtonSimpleOk:
            return of(K::OkPocket, false);
        case A::Nothing:
        case A::ButtonNoMenu:
            return plain(true, true);
        default:
            return of(K::None);
    }
}

}  // namespace

bool ButtonImplChoice::operator==(const ButtonImplChoice& other) const {
    // Slots are compared by content, because equal literals need not share an address.
    return kind == other.kind && drawn == other.drawn && focusable == other.focusable &&
           solid == other.solid && std::u16string_view(slot) == std::u16string_view(other.slot);
}

ButtonImplChoice choose_button_impl(ButtonAction action, ButtonDevice device, bool from_kind,
                                    bool wants_focus) {
    return device.smartphone ? smartphone(action, from_kind, wants_focus)
                             : pocket(action, device.soft_keys);
}

}  // namespace tess::skin
