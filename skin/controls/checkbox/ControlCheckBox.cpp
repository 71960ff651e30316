/*
 * Keeps one checked flag and picks the caption and the looks from it. Construction and reload read
 * the skin's properties and then choose the device-specific part. A click goes through
 * set_checked(), which tells that part, repaints and reports to the container before the base
 * class handles the click itself.
 */
#include "skin/controls/checkbox/ControlCheckBox.h"

#include <nlohmann/json.hpp>

#include "skin/controls/button/ControlButton.h"
#include "skin/controls/checkbox/CheckBoxImplChoice.h"
#include "skin/controls/checkbox/ControlButtonImplSoftKeyCheck.h"
#include "skin/format/DeviceClass.h"
#include "skin/forms/FormBase.h"

namespace tess::skin {

ControlCheckBox::ControlCheckBox(FormBase& container, const std::u16string& name, ConfigMode mode)
    : ControlButtonBase(container, name, mode) {
    read_check_box_properties();
    choose_impl();
}

void ControlCheckBox::read_check_box_properties() {
    // The skin's value wins; without one the state stays as it was.
    checked_ = get_count(u"Checked", checked_ ? 1 : 0) != 0;
    looks_checked_ = read_state_looks(*this, u"Checked");
    // text() is whatever caption the base class holds now, so this has to run after the base has
    // loaded its own properties.
    text_unchecked_ = text();
    text_checked_ = get_string(u"CheckedText", u"");
    if (text_checked_.empty()) {
        text_checked_ = text_unchecked_;
    }
    show_caption();
}

void ControlCheckBox::choose_impl() {
    // The qualified call asks Control itself, bypassing any override of is_focusable().
    ButtonImplChoice choice = choose_check_box_impl(
        action(), is_smartphone(), mode() == ConfigMode::Kind, Control::is_focusable());
    set_impl([&]() -> std::unique_ptr<ControlButtonImpl> {
        if (choice.kind == ButtonImplKind::SoftKey) {
            return std::make_unique<ControlButtonImplSoftKeyCheck>(*this);
        }
        return make_button_impl(choice, *this);
    });
}

void ControlCheckBox::set_focusable(bool focusable) {
    ControlButtonBase::set_focusable(focusable);
    // The focus wish decides between a soft-key entry and a drawn button, so the part is chosen
    // again.
    choose_impl();
}

void ControlCheckBox::reload_properties() {
    ControlButtonBase::reload_properties();
    read_check_box_properties();
    choose_impl();
}

const StateLooks& ControlCheckBox::state_looks() const {
    return checked_ ? looks_checked_ : ControlButtonBase::state_looks();
}

void ControlCheckBox::show_caption() {
    ControlButtonBase::set_text(checked_ ? text_checked_ : text_unchecked_);
}

void ControlCheckBox::set_checked(bool checked) {
    if (checked == checked_) {
        return;
    }
    // Set before anyone is told, so the part, the caption and the container's listeners find the
    // new state.
    checked_ = checked;
    if (ControlButtonImpl* impl = mutable_impl()) {
        impl->on_checked_changed(checked_ ? 1 : 0);
    }
    if (text_checked_ != text_unchecked_) {
        show_caption();
    }
    repaint();
    container().on_changed(this, EventArg());
}

void ControlCheckBox::click(const ClickRecord& record) {
    // A virtual call: on a ControlGroup that is already checked it does nothing, and only the
    // click below is told.
    set_checked(!checked_);
    ControlButtonBase::click(record);
}

void ControlCheckBox::set_text(const std::u16string& text) {
    text_unchecked_ = text;
    text_checked_ = text;
    show_caption();
}

void ControlCheckBox::set_caption(const std::u16string& text, bool for_checked) {
    (for_checked ? text_checked_ : text_unchecked_) = text;
    show_caption();
}

void ControlCheckBox::describe(nlohmann::ordered_json& out, bool with_focus) const {
    ControlButtonBase::describe(out, with_focus);
    out["checked"] = checked_;
}

}  // namespace tess::skin
