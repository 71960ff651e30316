/*
 * Offers the button to the top form as a menu entry. Construction, destruction and visibility
 * changes all go through set_registered, while text, enabled and checked changes only tell the
 * form that its menus changed. No copy of the entry is kept: make_item reads the button again on
 * each call.
 */
#include "skin/controls/button/ControlButtonImplSoftKey.h"

#include "skin/controls/button/ControlButtonBase.h"
#include "skin/controls/menu/MenuItem.h"
#include "skin/forms/TopForm.h"

namespace tess::skin {

namespace {

// Soft-key entries sort after anything a program orders by small keys.
constexpr int kSortBase = 1000000;

}  // namespace

ControlButtonImplSoftKey::ControlButtonImplSoftKey(ControlButtonBase& button, std::u16string slot,
                                                   bool drawn, bool focusable)
    : ControlButtonImpl(button, drawn, focusable), slot_(std::move(slot)) {
    set_registered(button.is_visible());
}

ControlButtonImplSoftKey::~ControlButtonImplSoftKey() {
    set_registered(false);
}

void ControlButtonImplSoftKey::set_registered(bool registered) {
    // A call that changes nothing stops here, so the form is not given the same provider twice and
    // a hidden button can be destroyed without a second withdrawal.
    if (registered == registered_) {
        return;
    }
    TopForm* top = top_form();
    // Without a top form registered_ keeps its old value, so a later call can still register.
    if (top == nullptr) {
        return;
    }
    registered_ = registered;
    if (registered) {
        top->register_menu_provider(this);
    } else {
        top->unregister_menu_provider(this);
    }
}

void ControlButtonImplSoftKey::menus_changed() const {
    if (TopForm* top = top_form()) {
        top->menus_changed();
    }
}

void ControlButtonImplSoftKey::on_text_changed(const std::u16string&) {
    menus_changed();
}

void ControlButtonImplSoftKey::on_visible_changed(bool visible) {
    set_registered(visible);
}

void ControlButtonImplSoftKey::on_enabled_changed(bool) {
    menus_changed();
}

void ControlButtonImplSoftKey::on_checked_changed(int) {
    menus_changed();
}

void ControlButtonImplSoftKey::make_item(MenuItem& item, bool) const {
    item = MenuItem(button().control_name(), button().text());
    item.enabled = button().is_enabled();
    item.owner = &button();
}

bool ControlButtonImplSoftKey::is_menu() const {
    return false;
}

std::u16string ControlButtonImplSoftKey::slot_name() const {
    return slot_;
}

int ControlButtonImplSoftKey::sort_key() const {
    // Tab order 5 gives 1000005.
    return button().tab_order() + kSortBase;
}

}  // namespace tess::skin
